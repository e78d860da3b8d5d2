// The game's synthesised clips: they never clip and they carry on small speakers.
#include "content/Sounds.h"

#include <fftw3.h>
#include <gtest/gtest.h>

#include <cmath>

#include "content/WeaponSounds.h"

namespace {

// Fraction of a clip's energy above `hz`, from its spectrum.
double EnergyAbove(const engine::AudioClip& clip, double hz) {
    const auto& x = clip.samples();
    int n = int(x.size());
    std::vector<float> in(x.begin(), x.end());
    std::vector<fftwf_complex> out(size_t(n / 2 + 1));
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(n, in.data(), out.data(), FFTW_ESTIMATE);
    fftwf_execute(plan);
    fftwf_destroy_plan(plan);
    double total = 0, above = 0;
    for (int k = 1; k < int(out.size()); ++k) {
        double e = double(out[size_t(k)][0]) * out[size_t(k)][0] + double(out[size_t(k)][1]) * out[size_t(k)][1];
        total += e;
        if (double(k) * clip.sampleRate() / n > hz) above += e;
    }
    return total > 0 ? above / total : 0;
}

}  // namespace

TEST(Sounds, ClipsStayInRangeAndCarryOnSmallSpeakers) {
    const content::Sounds& sounds = content::GameSounds();
    for (const engine::AudioClipPtr& clip : {sounds.night, sounds.injured, sounds.die}) {
        ASSERT_NE(clip, nullptr);
        SCOPED_TRACE(clip->name());
        float peak = 0;
        for (float v : clip->samples()) peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, 1.0f) << "a clip must never clip";
        EXPECT_GT(peak, 0.3f) << "nor be too quiet to hear";
        // Phone and laptop speakers give little below about 200 Hz.
        EXPECT_GT(EnergyAbove(*clip, 200), 0.3) << "most of the sound must lie where small speakers play it";
    }
}

TEST(Sounds, HandClipsStayInRangeAndGunFamiliesSoundApart) {
    const content::WeaponSounds& w = content::GameWeaponSounds();
    for (const engine::AudioClipPtr& clip :
         {w.pistol, w.revolver, w.smg, w.rifle, w.machineGun, w.emptyClick, w.reload, w.gunSelect, w.axeSelect,
          w.axeSwing, w.eat, w.drink, w.place, w.hitEnemy, w.hitOther}) {
        ASSERT_NE(clip, nullptr);
        SCOPED_TRACE(clip->name());
        float peak = 0;
        for (float v : clip->samples()) peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.3f);
        EXPECT_GT(EnergyAbove(*clip, 200), 0.3);
    }
    // Heavier guns put more of their energy low: pistol crack, rifle bang, machine-gun report.
    double pistol = EnergyAbove(*w.pistol, 1000), rifle = EnergyAbove(*w.rifle, 1000),
           mg = EnergyAbove(*w.machineGun, 1000);
    EXPECT_GT(pistol, rifle + 0.03);
    EXPECT_GT(rifle, mg + 0.03);
    // A shot is louder for longer than the dry click of an empty magazine.
    EXPECT_GT(w.rifle->length(), 3 * w.emptyClick->length());
    // A held trigger on the fastest guns repeats every 0.08 s: their snap must be short enough.
    EXPECT_LE(w.smg->length(), 0.3f);
}
