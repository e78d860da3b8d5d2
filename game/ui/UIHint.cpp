/*
 * Runs the panel's separate elements through static calls that find the registered panel and
 * return quietly if there is none. Init must come first, since it registers the panel, hides the
 * three dialogs and binds the fixed buttons; the confirm button is bound anew by each Show1. Show3
 * remembers a container, and the two opening buttons later hand it to OpenContainer.
 */
#include "game/ui/UIHint.h"

#include "game/inventory/UISpoilsInfo.h"
#include "game/inventory/UseItem.h"
#include "game/ui/UIInfo.h"

namespace game {

namespace {
void SetShown(const Ref<GameObject>& g, bool shown) {
    if (GameObject* o = g.Get()) o->SetActive(shown);
}

// Binds a panel operation to a button; the Ref keeps a stale panel from being called.
void Bind(const Ref<Button>& button, Ref<UIHint> panel, void (*op)(UIHint&)) {
    if (Button* b = button.Get())
        b->onClick.AddListener([panel, op] {
            if (UIHint* p = panel.Get()) op(*p);
        });
}
}  // namespace

void UIHint::Init() {
    _instance = this;
    SetShown(show1, false);
    SetShown(show2, false);
    SetShown(show3, false);
    Ref<UIHint> self(this);
    // Bind takes plain function pointers; a struct local to this member function can supply them
    // and still reach the private methods.
    struct Ops {
        static void Cancel1(UIHint& p) { p.CancelShow1(); }
        static void Ads(UIHint& p) { p.PlayAds(); }
        static void Open(UIHint& p) { p.GetItems(); }
        static void Cancel3(UIHint&) { Hidden3(); }
    };
    Bind(cancel1, self, &Ops::Cancel1);
    Bind(ads3, self, &Ops::Ads);
    Bind(confirm3, self, &Ops::Open);
    Bind(cancel3, self, &Ops::Cancel3);
}

// Confirmation ------------------------------------------------------------------------------------

void UIHint::Show1(const std::string& question, std::function<void()> action) {
    UIHint* p = Registered("Show1");
    if (!p) return;
    p->gameObject()->SetActive(true);
    SetShown(p->show1, true);
    if (Button* b = p->confirm1.Get()) {
        // A fresh list drops the listeners of earlier questions; otherwise one confirm would also
        // run their actions.
        b->onClick = ActionList<>();
        b->onClick.AddListener(std::move(action));
        Ref<GameObject> dialog = p->show1;
        b->onClick.AddListener([dialog] { SetShown(dialog, false); });
    }
    if (Text* t = p->content1.Get()) t->text = question;
}

void UIHint::CancelShow1() { SetShown(show1, false); }

// Toast and notice ---------------------------------------------------------------------------------

void UIHint::Show2(const std::string& text) {
    UIHint* p = Registered("Show2");
    if (!p) return;
    SetShown(p->show2, true);
    if (Text* t = p->content2.Get()) t->text = text;
    // The earlier timer must stop first: with toasts at 0 s and 1.5 s, it would hide the second at
    // 2 s instead of 3.5 s.
    p->StopSequence(p->_enumerator2);
    p->_enumerator2 = p->StartSequence(p->DelayHidden(p->show2, HIDE_SECONDS));
}

void UIHint::LoadSave() {
    UIHint* p = Registered("LoadSave");
    if (!p) return;
    SetShown(p->loadSave, true);
    // No handle is kept, so timers overlap: calls at 0 s and 1.5 s hide the notice at 2 s.
    p->StartSequence(p->DelayHidden(p->loadSave, HIDE_SECONDS));
}

// Parameters are taken by value because the coroutine outlives the call; references could dangle
// after the wait.
Sequence UIHint::DelayHidden(Ref<GameObject> target, float seconds) {
    co_await Wait(seconds);
    SetShown(target, false);
}

// Open-container dialog and label ----------------------------------------------------------------

void UIHint::Show3(UseItem* container) {
    UIHint* p = Registered("Show3");
    if (!p) return;
    SetShown(p->show3, true);
    if (Text* t = p->content3.Get()) t->text = p->openText;
    // Hiding the dialog does not clear this; it stays until the next Show3 replaces it.
    p->_useItem = container;
}

void UIHint::Hidden3() {
    if (UIHint* p = Registered("Hidden3")) SetShown(p->show3, false);
}

void UIHint::Show4(const std::string& text) {
    UIHint* p = Registered("Show4");
    if (!p) return;
    if (Text* t = p->show4.Get()) {
        t->gameObject()->SetActive(true);
        t->text = text;
    }
}

void UIHint::Hidden4() {
    UIHint* p = Registered("Hidden4");
    if (Text* t = p ? p->show4.Get() : nullptr) t->gameObject()->SetActive(false);
}

void UIHint::GetItems() { OpenContainer(0); }
void UIHint::PlayAds() { OpenContainer(BONUS_ITEMS); }

void UIHint::OpenContainer(int bonus) {
    // Hidden before the container is checked, so the dialog closes even when the crate is gone.
    SetShown(show3, false);
    UseItem* c = _useItem.Get();
    if (!c) {
        // A crate can be destroyed while its dialog is still up (a new day's drop clears the old
        // ones): an expected turn of play, with nothing left to open.
        Log::Info("UIHint: the crate of the open-container dialog is gone");
        return;
    }
    // The count is rolled anew at each opening and completed before GetItem and the spoils panel
    // receive the container: a roll of 3 stays 3, or becomes 7 with the bonus.
    c->targetCount = Random::Range(c->minCount, c->maxCount);
    c->isUse = true;
    c->targetCount += bonus;
    c->GetItem();
    UISpoilsInfo::Show(c);
    UIInfo::SetInfoState(true);
}

}  // namespace game
