// An enemy figure: walks the navigation mesh after the player, wakes when the player comes within
// 20 units, strikes within reach (the blow lands 0.5 s later, 10 to 20 health), breaks the first
// building piece within reach while its path is cut off, slows down when a power grid shocks it,
// and dies when its health runs out (1.3 s of falling, then back into the enemy pool).
//
// The object carries, besides this: the vertex-animation player with the clips in the order below,
// the navigation agent and the box collider with the enemy tag that guns and traps hit.
#pragma once

#include "engine/anim/VertexAnimator.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/Engine.h"

namespace engine {
class CharacterController;
class NavMeshAgent;
}  // namespace engine

namespace game {

class Enemy final : public Component {
    ENGINE_COMPONENT(Enemy)
public:
    enum class State { Idle = 0, Move = 1, Attack = 2, Die = 3 };

    // Vertex-animation clips by index; index 1 is not used.
    static constexpr int CLIP_IDLE = 0;
    static constexpr int CLIP_MOVE = 2;
    static constexpr int CLIP_ATTACK = 3;
    static constexpr int CLIP_DIE = 4;

    static inline Ref<GameObject> _player;  // the chase target of every enemy: the player object
    static inline float induction = 400;    // squared wake-up distance (20 units)

    // Reach is measured from the enemy's feet (its origin) to the player's: the bottom of the
    // player's capsule, whose object sits at the capsule's centre, a unit up.
    static constexpr float STRIKE_PLAYER_SQR = 2;  // squared reach to strike the player (about 1.41 units)
    static constexpr float STRIKE_PIECE_SQR = 3;   // squared reach to strike a building piece (about 1.73)
    static constexpr float ATTACK_HOLD = 1.2f;     // seconds a strike holds the enemy before it chases again
    static constexpr float BLOW_DELAY = 0.5f;      // seconds from the start of a strike to the blow
    static constexpr float DIE_SECONDS = 1.3f;     // seconds of the death clip before it is pooled

    int maxHP = 100;          // health given by Init; +5 at each nightfall it sees
    AudioClipPtr attackClip;  // played at each strike

    // Spawner's operations -------------------------------------------------------------------------
    void Init();                // component, collider and agent on; Idle; full health; walking speed
    void SetNight(bool night);  // true: hunt (Move), maxHP + 5, run clip; false: nothing
    void Creater();             // the run clip becomes the default clip
    // Damage --------------------------------------------------------------------------------------
    void Injured(int damage);  // ignored while dying; a hit wakes an idle enemy; at 0 it dies
    // As Injured; if it survives, the agent's speed is multiplied by `factor` and comes back to the
    // walking speed `duration` seconds after the last such shock.
    void InjuredSlowDown(int damage, float factor, float duration);

    // Reading --------------------------------------------------------------------------------------
    State curState() const { return _curState; }
    int curHP() const { return _curHP; }
    float moveSpeed() const { return _moveSpeed; }
    NavMeshAgent* agent() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static Vector3 PlayerFeet(GameObject& player);  // the bottom of its capsule; its origin without one
    void Induction();
    void Move();
    void PlayClip(int clip);
    void FaceTowards(Vector3 target);
    bool TakeDamage(int damage);  // false when ignored; true after the damage, dying or not
    void Dying();

    Sequence DelayState(float time, State state);
    Sequence Attack(float time);
    Sequence SlowDown(float duration);
    Sequence Die();

    State _curState = State::Idle;
    int _curHP = 0;
    float _moveSpeed = 9;  // units per second
    Ref<VertexAnimator> _vertexAnimator;
    Ref<NavMeshAgent> _nav;
    Ref<BoxCollider> _boxColloder;
    SequenceHandle _stateSequence;                          // the pending DelayState
    SequenceHandle _slowDownSequence;                       // the pending SlowDown
    static inline Ref<GameObject> _bodyOf;                  // the player whose capsule is cached below
    static inline Ref<CharacterController> _playerCapsule;  // found once per player object
};

}  // namespace game
