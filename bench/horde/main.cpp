// bench_horde: the island's navigation mesh with a horde chasing a moving player. Prints each
// figure against its reference measured in the same run. One core: nothing here starts threads
// except the bake while the scene loads.
//   bench_horde [--smoke] [--figures=bc] [--agents=N] [--seconds=S]
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/horde/Horde.h"

int main(int argc, char** argv) {
    horde::Options o;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--smoke") {
            o.smoke = true;
            o.agents = 60;
            o.obstacles = 100;
            o.seconds = 3;
        } else if (a.rfind("--figures=", 0) == 0) {
            only = a.substr(10);
        } else if (a.rfind("--agents=", 0) == 0) {
            o.agents = std::stoi(a.substr(9));
        } else if (a.rfind("--seconds=", 0) == 0) {
            o.seconds = std::stof(a.substr(10));
        } else {
            std::fprintf(stderr, "usage: bench_horde [--smoke] [--figures=bc] [--agents=N] [--seconds=S]\n");
            return 2;
        }
    }
    auto figures = horde::Figure::All();
    std::sort(figures.begin(), figures.end(), [](auto* a, auto* b) { return a->key < b->key; });
    for (horde::Figure* f : figures) {
        if (!only.empty() && only.find(f->key) == std::string::npos) continue;
        std::printf("(%s) %s\n", f->key.c_str(), f->title.c_str());
        f->run(o);
        std::fflush(stdout);
    }
    return 0;
}
