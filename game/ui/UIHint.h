// The hint panel: a confirmation dialog with a caller's confirm action, a toast that hides itself
// after 2 s of game time, the open-container dialog, the label naming the container in view, and a
// 2 s notice. The panel's own object stays active; each element is shown and hidden on its own.
#pragma once

#include <functional>
#include <string>

#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "game/core/RegisteredInstance.h"
#include "game/core/UIBase.h"
#include "game/inventory/UseItem.h"

namespace game {

class UIHint final : public UIBase, public RegisteredInstance<UIHint, "UIHint", "hint panel"> {
    ENGINE_COMPONENT(UIHint)
public:
    void Init() override;
    void Enable() override { gameObject()->SetActive(true); }
    void Disable() override { gameObject()->SetActive(false); }

    // Confirmation: `action` runs on confirm, then the dialog hides; a later Show1 replaces it.
    static void Show1(const std::string& question, std::function<void()> action);
    // Toast: shown for 2 s after the latest call.
    static void Show2(const std::string& text);
    // Open-container dialog for `container`.
    static void Show3(UseItem* container);
    static void Hidden3();
    // Label naming the container in view.
    static void Show4(const std::string& text);
    static void Hidden4();
    // Notice shown for 2 s; every call hides it 2 s later, whatever later calls do.
    static void LoadSave();

    static constexpr float HIDE_SECONDS = 2;  // game seconds a toast or notice stays up
    static constexpr int BONUS_ITEMS = 4;     // extra items of the bonus opening

    // Scene references --------------------------------------------------------------------------
    Ref<GameObject> show1;  // confirmation dialog
    Ref<Text> content1;
    Ref<Button> confirm1, cancel1;
    Ref<GameObject> show2;  // toast
    Ref<Text> content2;
    Ref<GameObject> show3;  // open-container dialog
    Ref<Text> content3;
    Ref<Button> ads3, confirm3, cancel3;  // open with bonus, open, cancel
    Ref<Text> show4;                      // container label; its object is shown and hidden
    Ref<GameObject> loadSave;
    std::string openText = "Open it?";  // the open-container question

private:
    void CancelShow1();
    void GetItems();
    void PlayAds();
    void OpenContainer(int bonus);
    Sequence DelayHidden(Ref<GameObject> target, float seconds);

    SequenceHandle _enumerator2;  // the toast's hide timer, or none
    Ref<UseItem> _useItem;        // the container the open dialog is for
};

}  // namespace game
