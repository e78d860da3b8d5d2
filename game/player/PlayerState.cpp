/*
 * Keeps the survival values and the day clock, and ends the game. Update feeds frame time to
 * SetTime, while two endless sequences started in Start adjust health capacity and drain food and
 * water. The static setters add a change, clamp the result and rewrite the label, finding their
 * instance through Registered and giving up when it returns null. Health at zero leads from SetHp
 * to Over, which PlayerCamera also calls directly.
 */
#include "game/player/PlayerState.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "game/core/AudioManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyManager.h"
#include "game/inventory/Drop.h"
#include "game/player/PlayerMovement.h"

namespace game {

namespace {
const bool keptDefaults = App::KeepDefault(PlayerState::killEnemy, PlayerState::buildNum, PlayerState::fireNum);
}  // namespace

namespace {
constexpr float UPDATE_STATE1_SECONDS = 50;  // health capacity step
constexpr float UPDATE_STATE2_SECONDS = 10;  // food and water step
constexpr float DRAIN_PER_STEP = 0.01f;
constexpr float FLASH_STEP_SECONDS = 0.1f;
constexpr float FLASH_ALPHA_STEP = 0.2f;

// Adding half and then truncating rounds to the nearest millisecond: 1.2346 s gives 1235.
int64_t RoundedMilliseconds(double seconds) {
    // Half away from zero, as a time span made from seconds is.
    double ms = seconds * 1000.0;
    return int64_t(ms >= 0 ? ms + 0.5 : ms - 0.5);
}

void WriteInt(const Ref<Text>& label, int value) {
    if (Text* t = label.Get()) t->text = std::to_string(value);
}
}  // namespace

// Registration and start-up ------------------------------------------------------------------------

void PlayerState::Start() {
    _instance = this;
    // Must precede SetHp, which caps at this value: with a capacity of 0 the first call would end
    // the game at once.
    _maxhp = START_HP;
    _night = false;
    killEnemy = buildNum = fireNum = 0;

    // These calls add to fields that begin at 0, so on a fresh instance the arguments are also the
    // starting values.
    SetHp(START_HP);
    SetFood(1);
    SetWater(1);
    SetDay(1);
    SetTime(START_TIME);

    // Both sequences wait before their first change, so nothing drains until 10 s have passed.
    StartSequence(UpdateState1());
    StartSequence(UpdateState2());
    if (Button* b = back.Get()) b->onClick.AddListener(&PlayerState::BackAction);
}

void PlayerState::BackAction() {
    // One plain function shared by every game: it reads the scene to return to from the instance.
    if (PlayerState* p = Registered("back")) App::LoadScene(p->returnScene);
}

// Clock ------------------------------------------------------------------------------------------

void PlayerState::Update() { SetTime(Time::deltaTime() * float(CLOCK_RATE)); }

// Rounding can carry into the next hour, which the remainder wraps: 86399.9996 s becomes 86400000
// ms, hour 24, returned as 0.
int PlayerState::HourOf(double seconds) { return int((RoundedMilliseconds(seconds) / 3600000) % 24); }

// Works on whole milliseconds so that rounding carries through every field. For example, 93784.5 s
// gives "1.02:03:04.5000000": one day, then 2 h, 3 min, 4 s and 500 ms padded to seven digits.
std::string PlayerState::TimeSpanLabel(double seconds) {
    int64_t ms = RoundedMilliseconds(seconds);
    bool negative = ms < 0;
    if (negative) ms = -ms;
    int64_t days = ms / 86400000;
    int hours = int(ms / 3600000 % 24), minutes = int(ms / 60000 % 60), secs = int(ms / 1000 % 60);
    int fraction = int(ms % 1000);
    char buf[64];
    int n = 0;
    if (negative) buf[n++] = '-';
    if (days > 0) n += std::snprintf(buf + n, sizeof buf - size_t(n), "%lld.", static_cast<long long>(days));
    n += std::snprintf(buf + n, sizeof buf - size_t(n), "%02d:%02d:%02d", hours, minutes, secs);
    if (fraction) std::snprintf(buf + n, sizeof buf - size_t(n), ".%03d0000", fraction);  // seven digits
    return buf;
}

void PlayerState::SetTime(double delta) {
    _time += delta;
    // Subtracting keeps the remainder, so 86402 becomes 2 on the next day. Only one day is taken
    // off per call, so `delta` must stay below 86400 to keep the time in range.
    if (_time >= DAY_SECONDS) {
        _time -= DAY_SECONDS;
        SetDay(1);
    }
    int hour = HourOf(_time);
    // Hour 6 lasts about 15 real seconds at the clock's rate, so the flag makes the change run
    // once rather than every frame. It also means a game started at 07:00 gets no morning step
    // until a night has passed.
    if (hour == 6 && _night) {
        _night = false;
        if (Drop* d = drop.Get()) d->Init();
        if (GameObject* s = sun.Get()) s->SetActive(true);
        EnemyManager::SetNight(false);
    }
    if (hour == 19 && !_night) {
        _night = true;
        if (GameObject* s = sun.Get()) s->SetActive(false);
        AudioManager::PlayOne(nightClip);
        EnemyManager::SetCreaterTime(-0.5f);
        EnemyManager::SetNight(true);
    }
    if (GameObject* s = sun.Get()) {
        // At noon, 43200 s, this gives 177.12 - 90 = 87.12 degrees; at 07:00 it gives 13.32.
        float angle = float(_time) * SUN_DEGREES_PER_SECOND + SUN_MIDNIGHT_DEGREES;  // single precision
        s->transform()->SetLocalRotation(Quaternion::Euler(angle, 0, 0));
    }
    if (Text* t = timeText.Get()) t->text = TimeSpanLabel(_time);
}

// Periodic steps ---------------------------------------------------------------------------------

Sequence PlayerState::UpdateState1() {
    for (;;) {
        co_await Wait(UPDATE_STATE1_SECONDS);
        // Once capacity reaches 200 it stays there: neither branch below runs again, even when the
        // player is hurt.
        if (_maxhp >= MAX_MAXHP) continue;
        // Full health raises capacity and anything less lowers it: 100 of 100 becomes 101 of 101,
        // while 60 of 100 becomes 60 of 99. Since health is below capacity here, losing one point
        // cannot leave it above the new limit.
        if (_curhp < _maxhp) {
            _maxhp = std::max(_maxhp - 1, MIN_MAXHP);
        } else {
            _maxhp += 1;
            // Capacity is raised first, otherwise SetHp would cap the new point away.
            SetHp(1);
        }
    }
}

Sequence PlayerState::UpdateState2() {
    for (;;) {
        co_await Wait(UPDATE_STATE2_SECONDS);
        // An empty reserve costs health from the step after it runs out. Food and water are tested
        // separately, so with both empty the player loses 2 points every 10 s. A full reserve
        // lasts about 100 steps, roughly 1000 s.
        if (_food <= 0) {
            _food = 0;
            SetHp(-1);
        } else {
            SetFood(-DRAIN_PER_STEP);
        }
        if (_water <= 0) {
            _water = 0;
            SetHp(-1);
        } else {
            SetWater(-DRAIN_PER_STEP);
        }
    }
}

// Injury flash -------------------------------------------------------------------------------------

void PlayerState::Injured() {
    PlayerState* p = Registered("Injured");
    if (!p) return;
    // Stops the pending step of an earlier flash, so two fades never write the image's alpha in
    // turn.
    p->StopSequence(p->_injuredSequence);
    p->_injuredSequence = p->StartSequence(p->InjuredState(1.0f));
    if (Image* img = p->injuredImage.Get()) img->gameObject()->SetActive(true);
    AudioManager::PlayOne(p->injuredClip);
}

// One step of the fade: show this alpha, wait 0.1 s, then start a new sequence with 0.2 less. From
// 1 it goes to about 0.8, 0.6 and so on, and the image is hidden once alpha is no longer positive.
Sequence PlayerState::InjuredState(float alpha) {
    if (alpha <= 0) {
        if (Image* img = injuredImage.Get()) img->gameObject()->SetActive(false);
        co_return;
    }
    if (Image* img = injuredImage.Get()) img->color = Color(1, 1, 1, alpha);
    co_await Wait(FLASH_STEP_SECONDS);
    // Keeping the newest handle lets Injured stop whichever step is waiting.
    _injuredSequence = StartSequence(InjuredState(alpha - FLASH_ALPHA_STEP));
}

// Values and labels --------------------------------------------------------------------------------

void PlayerState::SetHp(int delta) {
    PlayerState* p = Registered("SetHp");
    if (!p) return;
    p->_curhp += delta;
    if (p->_curhp > p->_maxhp) p->_curhp = p->_maxhp;
    // With 5 health, a change of -20 gives -15, which runs Over and is then stored and shown as 0.
    if (p->_curhp <= 0) {
        Over();
        p->_curhp = 0;
    }
    WriteInt(p->hpText, p->_curhp);
}

void PlayerState::WriteReserve(const Ref<Text>& label, const std::string& format, float value) {
    Text* t = label.Get();
    if (!t) return;
    // Rounded to whole percent, so a reserve of 0.004 already reads 0 although it does not yet
    // cost health.
    std::string percent = std::to_string(int(std::lround(value * 100.0f)));
    size_t at = format.find("{}");
    if (at == std::string::npos) {
        Log::Error("PlayerState: display format '" + format + "' of label '" + t->gameObject()->name + "' has no {}");
        t->text = percent;
        return;
    }
    // Skips the two characters of the first "{}" and keeps the rest: "{}%" at 0.57 reads "57%".
    t->text = format.substr(0, at) + percent + format.substr(at + 2);
}

void PlayerState::SetFood(float delta) {
    PlayerState* p = Registered("SetFood");
    if (!p) return;
    p->_food += delta;
    if (p->_food > 1) p->_food = 1;
    if (p->_food < 0) p->_food = 0;
    p->WriteReserve(p->foodText, p->foodFormat, p->_food);
}

void PlayerState::SetWater(float delta) {
    PlayerState* p = Registered("SetWater");
    if (!p) return;
    p->_water += delta;
    if (p->_water > 1) p->_water = 1;
    if (p->_water < 0) p->_water = 0;
    p->WriteReserve(p->waterText, p->waterFormat, p->_water);
}

void PlayerState::SetDay(int delta) {
    PlayerState* p = Registered("SetDay");
    if (!p) return;
    p->_day += delta;
    if (p->_day <= 0) p->_day = 0;
    WriteInt(p->dayText, p->_day);
}

// Game over ----------------------------------------------------------------------------------------

void PlayerState::Over() {
    PlayerState* p = Registered("Over");
    if (!p) return;
    AudioManager::PlayOne(p->dieClip);
    if (GameObject* player = PlayerMovement::player.Get()) player->SetActive(false);
    if (GameObject* panel = p->over.Get()) panel->SetActive(true);
    WriteInt(p->overText1, p->_day);
    WriteInt(p->overText2, killEnemy);
    WriteInt(p->overText3, buildNum);
    WriteInt(p->overText4, fireNum);
    // Enemies are only deactivated and stay in the list; entries whose object is gone are skipped.
    for (auto& enemy : EnemyManager::enemyList)
        if (Enemy* e = enemy.Get()) e->gameObject()->SetActive(false);
}

}  // namespace game
