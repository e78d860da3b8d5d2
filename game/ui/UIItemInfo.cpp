/*
 * Fills a card's texts by child position and remembers the card, so that the next call can hide it
 * first.
 */
#include "game/ui/UIItemInfo.h"

#include "engine/gui/Text.h"

namespace game {

namespace {
void WriteChild(GameObject& card, int index, const std::string& text) {
    // The index is checked before GetChild; a missing child or Text is logged and the other text
    // is still written.
    Transform* child = index < card.transform()->childCount() ? card.transform()->GetChild(index) : nullptr;
    Text* t = child ? child->gameObject()->GetComponent<Text>() : nullptr;
    if (!t) {
        Log::Error("UIItemInfo: card '" + card.name + "' has no text at child " + std::to_string(index));
        return;
    }
    t->text = text;
}
}  // namespace

void UIItemInfo::ShowInfo1(const std::string& name, const std::string& description) {
    UIItemInfo* p = _instance.Get();
    if (!p) {
        Log::Error("UIItemInfo.ShowInfo1: no item card in this scene");
        return;
    }
    if (GameObject* shown = p->_curInfo.Get()) shown->SetActive(false);
    // Assigned even when info1 is empty: the old card is then hidden and none is shown.
    p->_curInfo = p->info1;
    GameObject* card = p->info1.Get();
    if (!card) return;
    card->SetActive(true);
    WriteChild(*card, 0, name);
    WriteChild(*card, 1, description);
}

}  // namespace game
