// The player's survival state and the day-night clock: health with its adaptive capacity, food and
// water that drain, the day counter and time of day, the day/night switch (sun, night sound, enemy
// spawning, the morning supply drop), the injury flash and the game-over summary. One per game
// scene; the rest of the game reaches it through its static operations. Nothing is saved.
#pragma once

#include <string>

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "game/core/Engine.h"
#include "game/core/RegisteredInstance.h"
#include "game/inventory/Drop.h"

namespace game {

class PlayerState final : public Component, public RegisteredInstance<PlayerState, "PlayerState", "survival state"> {
    ENGINE_COMPONENT(PlayerState)
public:
    // _instance: set when first run.

    // Per-game counters for the summary; reset at start-up, raised by enemies, building and guns.
    static inline int killEnemy = 0;
    static inline int buildNum = 0;
    static inline int fireNum = 0;

    // Static operations (on the registered instance) -------------------------------------------
    static void SetHp(int delta);       // capped at capacity; at 0 or below: Over, then 0
    static void SetFood(float delta);   // clamped to 0..1
    static void SetWater(float delta);  // clamped to 0..1
    static void SetDay(int delta);      // never below 0
    static void Injured();              // (re)starts the injury flash; health is changed by SetHp
    static void Over();                 // shows the summary, takes the player and enemies out; repeatable

    // Advances the clock by `delta` game seconds and applies the day and night transitions.
    void SetTime(double delta);

    // Scene references (set by the scene) -------------------------------------------------------
    Ref<GameObject> sun;  // local rotation and active flag driven by the clock
    Ref<Text> hpText, foodText, waterText, dayText, timeText;
    Ref<Image> injuredImage;  // full-screen flash; its sprite tints, the code sets white with alpha
    AudioClipPtr nightClip, injuredClip, dieClip;
    Ref<GameObject> over;                                  // the game-over panel, inactive during play
    Ref<Text> overText1, overText2, overText3, overText4;  // days, kills, pieces built, shots fired
    Ref<Button> back;                                      // on the game-over panel: loads `returnScene`
    Ref<Drop> drop;                                        // the supply drop re-armed each morning after a night

    // Display formats of the reserves: "{}" stands for the reserve in whole percent, 0..100.
    std::string foodFormat = "{}%";
    std::string waterFormat = "{}%";
    std::string returnScene;  // scene the back button loads

    static constexpr double CLOCK_RATE = 240;  // game seconds of the clock per second of game time
    static constexpr double DAY_SECONDS = 86400;
    static constexpr double START_TIME = 25200;  // 07:00:00
    static constexpr float SUN_DEGREES_PER_SECOND = 0.0041f;
    static constexpr float SUN_MIDNIGHT_DEGREES = -90;
    static constexpr int START_HP = 100;
    static constexpr int MIN_MAXHP = 80;
    static constexpr int MAX_MAXHP = 200;

    // Reading ----------------------------------------------------------------------------------
    int maxhp() const { return _maxhp; }
    int curhp() const { return _curhp; }
    float food() const { return _food; }
    float water() const { return _water; }
    int day() const { return _day; }
    double time() const { return _time; }
    bool night() const { return _night; }
    // The hour of day (0..23) of `seconds` rounded to the millisecond.
    static int HourOf(double seconds);
    // `seconds` rounded to the millisecond as a time span: "hh:mm:ss", with ".fffffff" when there
    // is a fractional second, and "d." in front for whole days.
    static std::string TimeSpanLabel(double seconds);

protected:
    void Start() override;
    void Update() override;

private:
    static void BackAction();
    Sequence UpdateState1();  // health capacity, every 50 s
    Sequence UpdateState2();  // food and water drain, every 10 s
    Sequence InjuredState(float alpha);
    void WriteReserve(const Ref<Text>& label, const std::string& format, float value);

    int _maxhp = 0;                   // health capacity, 80..200 after start-up
    int _curhp = 0;                   // 0.._maxhp
    float _food = 0;                  // 0..1
    float _water = 0;                 // 0..1
    int _day = 0;                     // >= 0; 1 on the first day
    double _time = 0;                 // seconds since midnight, 0 <= _time < 86400
    bool _night = false;              // from the first frame of hour 19 to the first frame of hour 6
    SequenceHandle _injuredSequence;  // the latest step of the injury flash, or none
};

}  // namespace game
