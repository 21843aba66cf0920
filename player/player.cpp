#include "player/player.h"

#include <algorithm>

#include "core/call_stage1_script.h"
#include "core/os.h"
#include "core/save_keys.h"
#include "core/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/joycon/joycon_handle.h"
#include "platform/joycon/joycon_manager.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/animator.h"
#include "platform/render/camera_view.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/window.h"
#include "player/level_end_flags.h"
#include "player/life_script.h"
#include "player/soft_key_panel.h"
#include "stage/orb_script.h"

namespace {

// Half the width of the character's feet, a hair inside its foot collider (0.6 wide).
constexpr float kFootHalfWidth = 0.28f;
// The foot collider's flat sides stand out beyond the body's round bottom up to about 0.14 above the feet.
// Pressed by the run against a block whose top lies in that band, the pad's side and the round bottom
// wedge on the block's corner (the pad's grip helps) and hold the character in the air, where the round
// bottom alone would ride up over the corner. The reach goes a little past the pad's side (0.3 and
// Box2D's skin), into a block it touches.
constexpr float kLedgeBand = 0.2f;
constexpr float kPadReach = 0.36f;
// Lifted that far above a top, the feet are clear of it and of the block's side by both shapes' skins
// (0.01 each), so that the block meets them as a floor and not as a wall.
constexpr float kClearAbove = 0.03f;
// Slower than this in the air, the character is held where it is, not passing the corner.
constexpr float kHeld = 0.5f;
// A surface whose normal is this close to straight up is a top to stand on.
constexpr float kUpright = 0.9f;

// Input amounts beyond this count as a deliberate push; smaller tilts are hand tremor.
constexpr float kDeadBand = 0.05f;
constexpr float kMaxAmount = 1.8f;
constexpr float kFallBelowCamera = 10;
// How far inside the view's edges the character's centre is held: at the right edge of a camera that
// scrolls by itself, which holds back a hero who runs ahead, all of him stays on the screen (he is 0.8
// wide).
constexpr float kViewLeftInset = 0.2f;
constexpr float kViewRightInset = 0.5f;
constexpr float kClearDelay = 7;
constexpr float kStartFreeze = 0.2f;
constexpr int kBubbleFrames = 100;
const mox::Vec2 kShotOffset{0, 1.2f};
const mox::Vec2 kBurstOffset{0, 1};
// Blink cycles of the hit invincibility: fewer on harder modes.
constexpr int kBlinks = 35;
constexpr int kBlinksFewerPerMode = 10;
constexpr float kRedFlash = 0.01f;
constexpr float kBlinkHidden = 0.02f;
constexpr float kBlinkShown = 0.01f;
constexpr float kRevivalRise = 5;
// Water: the swimming body, and the rise above which leaving the water jumps out of it.
constexpr float kWaterDrag = 1.5f;
constexpr float kWaterMass = 1;
constexpr float kWaterGravity = 1;
constexpr float kFirstStrokeWait = -0.1f;
constexpr float kJumpOutRise = 3.5f;
// Anti-gravity: the character's own gravity, and the shift that keeps it in place when it turns over.
constexpr float kGravity = 2.5f;
constexpr float kFlipShift = 2;

int Direction(float v) {
  return v > kDeadBand ? 1 : (v < -kDeadBand ? -1 : 0);
}

}  // namespace

// Statics outlive the scene's Player, and Start clears just the two camera signals; without this,
// a first shot could inherit old velocities.
void Player::ResetShared() {
  YOKOCHECK = 0;
  TATECHECK = 0;
  TATEBULLET = 0;
  YOKOBULLET = 0;
}

void Player::Start() {
  if (OS::deb) {
    fastswimspeed = 20;
    jumpPower = 1000;
    walkspeed = 10;
    dashspeed = 24;
    speed = 24;
    swimspeed = 8;
    swimPower = 700;
  }
  auto& e = GetEntity();
  e.SetLocalScale({-1, e.LocalScale().y});
  // Touches arrive in points of the window's drawing surface, so its middle is the window's, not the
  // display's.
  if (auto* window = GetEngine().System<mox::Window>()) ScreenWidth = window->Width();
  if (CallStage1Script::level == 0 && GetEngine().ActiveScene() != scenes::kPractice && !debug) {
    TATEAUTO = false;
    AUTO = false;
  }
  if (WATER) {
    if (auto* body = e.Component<mox::RigidBody>()) {
      body->SetDrag(0.4f);
      body->SetMass(4);
      body->SetGravityScale(0.5f);
    }
  }
  YOKOCHECK = 0;
  TATECHECK = 0;
  if (!DEMO) StartCoroutine(Firstmovestop());
  auto& store = GetEngine().Store();
  buttonNumberA = store.GetInt(save_keys::Mapped(0), save_keys::kMappedDefault[0]);
  buttonNumberB = store.GetInt(save_keys::Mapped(1), save_keys::kMappedDefault[1]);
  buttonNumberC = store.GetInt(save_keys::Mapped(2), save_keys::kMappedDefault[2]);
  NowKeyMode = store.GetInt(save_keys::kSoftKey, 0);
  jumpAssist = store.GetInt(save_keys::kJumpAssist, 0) == 1;
  if (NowKeyMode == 2) {
    if (auto* manager = mox::JoyconManager::Instance(GetEngine())) {
      for (const auto& j : manager->Joycons())
        if (!j->IsLeft()) {
          joyconR = j;
          break;
        }
    }
  }
  const auto& project = GetEngine().Project();
  groundMask_ = 0;
  for (const auto& name : groundLayer) {
    const int n = project.LayerNumber(name);
    if (n >= 0) groundMask_ |= 1u << n;
  }
  if (!mainCamera) {
    if (auto* cam = GetEngine().FindWithTag("MainCamera")) mainCamera = cam->Ref();
  }
}

mox::Task Player::Firstmovestop() {
  DEMO = true;
  co_await mox::WaitSeconds(kStartFreeze);
  DEMO = false;
}

void Player::Update() {
  auto& engine = GetEngine();
  auto& entity = GetEntity();
  const float dt = engine.GetTime().deltaTime;
  auto* input = engine.System<mox::Input>();
  auto* body = entity.Component<mox::RigidBody>();

  if (attackwaittime < attackwait)
    attackwaittime += dt;
  else
    attackwaittime = attackwait;
  if (jumpwaittime < jumpwait)
    jumpwaittime += dt;
  else
    jumpwaittime = jumpwait;
  const bool jumpReady = jumpwaittime == jumpwait;

  if (entity.Rotation() != 0) entity.SetRotation(0);

  if (WATER) {
    if (++w >= kBubbleFrames) {
      engine.Spawn(awa, entity.Position() + kShotOffset, entity.Rotation());
      w = 0;
    }
  }

  if (OS::And && input) acceleration = input->Accelerometer();
  if (NowKeyMode == 2) GetJoyconData();

  const std::string& scene = engine.ActiveScene();
  gameClear = gameClear || (LevelEndFlags::orangeDragonBreak && scene == scenes::kLevel4Boss) ||
              (LevelEndFlags::level5BossBreak && scene == scenes::kLevel5Boss);
  stop = stop || OrbScript::touched;

  const mox::Vec2 up = mox::Rotate({0, 1}, entity.Rotation());
  const mox::Vec2 p = entity.Position();
  bool grounded = false;
  if (auto* physics = engine.System<mox::PhysicsSystem>()) {
    auto standsAt = [&](mox::Vec2 from) {
      return physics->LineCast(from + up * 1.0f, from - up * 0.15f, groundMask_).has_value();
    };
    // The feet are wider than the centre line: resting on a step's corner by them alone left the character
    // neither grounded nor falling, unable to jump ever again.
    const mox::Vec2 side = mox::Rotate({kFootHalfWidth, 0}, entity.Rotation());
    grounded = standsAt(p) || standsAt(p - side) || standsAt(p + side);
  }
  isGrounded = grounded;
  if (NowKeyMode == 2 && isGrounded != wasGrounded_) Rumble(100, 200, 0.5f, 50);
  wasGrounded_ = isGrounded;

  const bool canJump = isGrounded || WATER || waterjump;
  if (!gameClear && !stop) {
    SetFlag("inGround", isGrounded);
    const bool pressed = ButtonDown("Jump") || ButtonDown(std::to_string(buttonNumberA)) ||
                         (NowKeyMode == 1 && ソフトウェアキーボードScript::Jump);
    bool ledge = false;
    if (jumpAssist) {
      sinceGround_ = isGrounded ? 0 : sinceGround_ + dt;
      pressKept_ = pressed && !DEMO ? kAssistWindow : std::max(0.0f, pressKept_ - dt);
      ledge = !isGrounded && sinceGround_ <= kAssistWindow;
    }
    const bool wanted = pressed || pressKept_ > 0;
    if ((wanted && !DEMO && jumpReady) || DEMOjumpkey) {
      if (isGrounded || WATER || waterjump || ledge) {
        // A jump just after walking off a ledge is a jump from the ground.
        if (ledge) isGrounded = true;
        Jump();
        jumpwaittime = 0;
        pressKept_ = 0;
        sinceGround_ = kAssistWindow + 1;
      }
      DEMOjumpkey = false;
    }
    if (NowKeyMode == 0 && input && input->TouchCount() > 0 && jumpwaittime == jumpwait) {
      const int middle = ScreenWidth / 2;
      for (const auto& t : input->Touches()) {
        if (t.phase != mox::TouchPhase::Began) continue;
        if (t.position.x > middle && !DEMO && (isGrounded || WATER || waterjump)) {
          Jump();
          jumpwaittime = 0;
        }
        if (t.position.x < middle && !DEMO && attackwaittime == attackwait && NowKeyMode == 0) ThrowShot();
      }
    }
    if (NowKeyMode == 2 && joyconR && canJump && joyconR->GetButtonDown(mox::JoyconButton::X) &&
        jumpwaittime == jumpwait) {
      Rumble(300, 500, 0.6f, 50);
      Jump();
      jumpwaittime = 0;
    }
  }

  const float vy = body ? body->Velocity().y : 0;
  TATEBULLET = vy;
  if (vy < -0.4f) waterjump = false;
  if (!isGrounded) {
    SetFlag("isJumping", vy > 0.08f);
    SetFlag("isFalling", vy < -0.4f);
  }

  if (gameClear || stop || DEMO) return;

  const bool attackPressed = ButtonDown("Attack") || ButtonDown(std::to_string(buttonNumberB)) ||
                             (NowKeyMode == 1 && ソフトウェアキーボードScript::Attack);
  if (attackPressed && attackwaittime == attackwait) ThrowShot();
  if (NowKeyMode == 2 && joyconR && joyconR->GetButtonDown(mox::JoyconButton::ZR) &&
      attackwaittime == attackwait) {
    Rumble(200, 300, 0.4f, 30);
    ThrowShot();
  }

  FallOut();
}

void Player::FallOut() {
  mox::Entity* camera = mainCamera.Get();
  if (!camera) return;
  auto& entity = GetEntity();
  if (entity.Position().y >= camera->Position().y - kFallBelowCamera) return;
  if (Endless) {
    落下 = true;
    Lose("PlayerDamage");
  } else if (mox::Entity* keeper = lifeScript.Get()) {
    if (auto* life = keeper->Get<LifeScript>()) life->LifeDown(1000);
  }
}

void Player::Lose(const char* layer) {
  auto& entity = GetEntity();
  stop = true;
  SetLayer(layer);
  SetColour(1, 1, 1, 0);
  if (auto* panel = EndlessResult.Get()) panel->SetActive(true);
  GetEngine().Spawn(Explosion, entity.Position() + kBurstOffset);
  PlaySound(damage);
}

mox::Task Player::Damage() {
  SetLayer("PlayerDamage");
  SetColour(1, 0, 0, 1);
  const int n = Endless ? kBlinks : kBlinks - kBlinksFewerPerMode * CallStage1Script::level;
  co_await mox::WaitSeconds(kRedFlash);
  for (int i = 0; i < n; ++i) {
    SetColour(1, 1, 1, 0);
    co_await mox::WaitSeconds(kBlinkHidden);
    SetColour(1, 1, 1, 1);
    co_await mox::WaitSeconds(kBlinkShown);
  }
  SetLayer("Player");
}

void Player::Resurrection() {
  auto& entity = GetEntity();
  if (auto* panel = EndlessResult.Get()) panel->SetActive(false);
  if (落下) {
    entity.SetPosition({entity.Position().x, 復活y + kRevivalRise});
    // The fall went on while the run waited for the revival; it must not carry through the platform.
    if (auto* body = entity.Component<mox::RigidBody>()) body->SetVelocity({0, 0});
    GetEngine().Spawn(復活足場, entity.Position(), entity.Rotation());
    落下 = false;
  }
  stop = false;
  SetLayer("Player");
  SetColour(1, 1, 1, 1);
  StartCoroutine(Damage());
}

void Player::OnCollisionEnter(const mox::Contact& contact) {
  if (contact.CompareTag("Enemy") || contact.CompareTag("BOSS3")) HitByEnemy();
  RideFloor(contact);
}

void Player::OnCollisionStay(const mox::Contact& contact) {
  RideFloor(contact);
}

void Player::OnCollisionExit(const mox::Contact& contact) {
  auto& entity = GetEntity();
  if (contact.CompareTag("MoveFloor") && entity.Parent()) entity.SetParent(nullptr);
}

void Player::HitByEnemy() {
  if (NowKeyMode == 2) Rumble(50, 200, 0.6f, 100);
  auto& entity = GetEntity();
  if (!Endless) {
    if (WATER) GetEngine().Spawn(awa, entity.Position() + kShotOffset);
    PlaySound(damage);
    StartCoroutine(Damage());
  } else if (!stop) {
    Lose("Default");
  }
}

void Player::RideFloor(const mox::Contact& contact) {
  auto& entity = GetEntity();
  if (!contact.CompareTag("MoveFloor") || entity.Parent() || !contact.other) return;
  // The holder stays under the floor after the ride, so the character's own transform is never the floor's.
  mox::Entity& holder = GetEngine().CreateEntity("FloorHolder");
  holder.SetParent(contact.other, false);
  entity.SetParent(&holder);
}

void Player::OnTriggerEnter(const mox::Contact& contact) {
  if (contact.CompareTag("water")) EnterWater();
  if (contact.CompareTag("antiGravity")) EnterAntiGravity();
}

void Player::OnTriggerExit(const mox::Contact& contact) {
  if (contact.CompareTag("water") && WATER) LeaveWater();
  if (contact.CompareTag("antiGravity") && 反重力) LeaveAntiGravity();
}

void Player::EnterWater() {
  ++触れている水の数;
  if (WATER) return;
  WATER = true;
  auto& entity = GetEntity();
  if (auto* body = entity.Component<mox::RigidBody>()) {
    body->SetDrag(kWaterDrag);
    body->SetMass(kWaterMass);
    body->SetGravityScale(kWaterGravity);
  }
  GetEngine().Spawn(WaterEffect, entity.Position());
  SetFlag("water", true);
  jumpwaittime = kFirstStrokeWait;
}

void Player::LeaveWater() {
  if (--触れている水の数 > 0) return;
  触れている水の数 = 0;
  WATER = false;
  auto& entity = GetEntity();
  auto* body = entity.Component<mox::RigidBody>();
  if (body) {
    body->SetDrag(0);
    body->SetMass(mass);
    body->SetGravityScale(Gravity);
  }
  GetEngine().Spawn(WaterEffect, entity.Position());
  SetFlag("water", false);
  if (body && body->Velocity().y > kJumpOutRise) {
    body->SetVelocity({0, 0});
    body->AddForce({0, jumpPower}, mox::ForceMode::Force);
    SetTrigger("jump");
  }
}

void Player::EnterAntiGravity() {
  ++触れている反重力の数;
  if (反重力) return;
  反重力 = true;
  auto& entity = GetEntity();
  if (auto* body = entity.Component<mox::RigidBody>()) body->SetGravityScale(-kGravity);
  jumpPower = -jumpPower;
  entity.SetPosition(entity.Position() + mox::Vec2{0, kFlipShift});
  entity.SetLocalScale({entity.LocalScale().x, -1});
}

void Player::LeaveAntiGravity() {
  if (--触れている反重力の数 > 0) return;
  触れている反重力の数 = 0;
  反重力 = false;
  auto& entity = GetEntity();
  if (auto* body = entity.Component<mox::RigidBody>()) body->SetGravityScale(kGravity);
  jumpPower = -jumpPower;
  entity.SetPosition(entity.Position() - mox::Vec2{0, kFlipShift});
  entity.SetLocalScale({entity.LocalScale().x, 1});
}

void Player::SetColour(float r, float g, float b, float a) {
  if (auto* sprite = GetEntity().Component<mox::SpriteRenderer>()) sprite->colour = {r, g, b, a};
}

void Player::SetLayer(const char* name) {
  GetEntity().SetLayer(GetEngine().Project().LayerNumber(name));
}

// Callers check the wait first; zeroing the timer here makes the next one count from this shot.
void Player::ThrowShot() {
  auto& entity = GetEntity();
  SetTrigger("Shot");
  const mox::Vec2 offset = 反重力 ? mox::Vec2{0, -kShotOffset.y} : kShotOffset;
  GetEngine().Spawn(bullet, entity.Position() + offset, entity.Rotation());
  PlaySound(attack);
  attackwaittime = 0;
}

// Update decides whether a jump is allowed and resets jumpwaittime. In the air or in water the
// velocity is zeroed before the push, so a fast fall can't eat into the jump.
void Player::Jump() {
  auto* body = GetEntity().Component<mox::RigidBody>();
  SetFlag("Dash", false);
  SetFlag("Walk", false);
  復活y = GetEntity().Position().y;
  if (WATER) {
    if (body) body->SetVelocity({0, 0});
    SetTrigger("swim");
    PlaySound(swim);
    if (body) body->AddForce({0, swimPower}, mox::ForceMode::Force);
  } else {
    if (isGrounded)
      PlaySound(jump);
    else if (body)
      body->SetVelocity({0, 0});
    if (body && body->Velocity().y < -0.05f) body->SetVelocity({0, 0});
    if (body) body->AddForce({0, jumpPower}, mox::ForceMode::Force);
    SetTrigger("jump");
  }
  isGrounded = false;
  waterjump = false;
}

void Player::FixedUpdate() {
  auto& engine = GetEngine();
  auto& entity = GetEntity();
  if (gameClear) {
    if (auto* text = clearText.Get()) text->SetActive(true);
    SetFlag("Walk", false);
    Invoke("CallNext", kClearDelay);
    return;
  }
  if (stop) {
    SetFlag("Walk", false);
    YOKOCHECK = 0;
    TATECHECK = 0;
    return;
  }
  CameraFollow();

  auto* input = engine.System<mox::Input>();
  auto* body = entity.Component<mox::RigidBody>();
  const float axis = input ? input->GetAxisRaw("Horizontal") : 0;
  const float still = WATER ? swimspeed : walkspeed;
  float b = 0;
  int c = 0;
  if (OS::And && axis == 0 && NowKeyMode == 0 && !DEMO) {
    speed = still;
    const float g = engine.Store().GetFloat(save_keys::kGyro, save_keys::kGyroDefault);
    b = std::clamp(acceleration.x * 5 * g, -kMaxAmount, kMaxAmount);
    c = Direction(acceleration.x);
  } else if (NowKeyMode == 1 && !DEMO && axis == 0) {
    speed = still;
    const float m = ソフトウェアキーボードScript::Move;
    b = std::clamp(2 * m, -kMaxAmount, kMaxAmount);
    c = Direction(m);
  } else if (NowKeyMode == 2 && !DEMO && axis == 0) {
    speed = still;
    const float g = engine.Store().GetFloat(save_keys::kGyro, save_keys::kGyroDefault);
    b = std::clamp(acceleration.y * -3 * g, -kMaxAmount, kMaxAmount);
    c = -Direction(acceleration.y);
  } else {
    b = DEMO ? float(DEMOmovekey) : axis;
    c = Direction(b);
  }

  const bool dashHeld = Button("Dash") || Button(std::to_string(buttonNumberC));
  if (((dashHeld || b < -1 || b > 1) && !DEMO) || DEMOdashkey) {
    if (isGrounded) SetFlag("Dash", true);
    if ((axis != 0 && dashHeld) || DEMO) speed = WATER ? fastswimspeed : dashspeed;
  } else {
    SetFlag("Dash", false);
    speed = still;
  }

  if (c != 0) {
    SetFlag("inGround", true);
    if (!isGrounded && body && body->Velocity().Length() < kHeld) StepOntoLedge(c);
    if (body) body->SetVelocity({b * speed, body->Velocity().y});
    entity.SetLocalScale({float(-c), entity.LocalScale().y});
    SetFlag("Walk", true);
    KeepInView();
    YOKOBULLET = body ? body->Velocity().x : 0;
  } else {
    KeepInView();
    YOKOBULLET = body ? body->Velocity().x : 0;
    SetFlag("Walk", false);
    SetFlag("inGround", true);
    SetFlag("isFalling", false);
    SetFlag("isJumping", false);
    if (AUTO) YOKOCHECK = 1;
  }
}

void Player::StepOntoLedge(int direction) {
  auto* physics = GetEngine().System<mox::PhysicsSystem>();
  if (!physics) return;
  auto& entity = GetEntity();
  const float up = 反重力 ? -1.0f : 1.0f;
  const mox::Vec2 p = entity.Position();
  const mox::Vec2 side{p.x + direction * kPadReach, p.y};
  const auto top = physics->LineCast(side + mox::Vec2{0, up * kLedgeBand}, side, groundMask_);
  // Starting inside a block, the line is at a wall taller than the band: nothing to step onto.
  if (!top || top->fraction <= 0 || top->normal.y * up < kUpright) return;
  entity.SetPosition({p.x, top->point.y + up * kClearAbove});
  // The step is a landing: a fall would carry the feet back down past the top's corner.
  if (auto* body = entity.Component<mox::RigidBody>(); body && body->Velocity().y * up < 0)
    body->SetVelocity({body->Velocity().x, 0});
}

void Player::CameraFollow() {
  mox::Entity* camera = mainCamera.Get();
  if (!camera) return;
  const mox::Vec2 p = GetEntity().Position();
  mox::Vec2 c = camera->Position();
  if (TATE || TATEAUTO) {
    if (TATEAUTO) {
      // AUTOSPEED is added per physics step, not per second; the 1 in TATECHECK signals
      // auto-scroll rather than a distance.
      c.y += AUTOSPEED;
      TATECHECK = 1;
    } else if (p.y > c.y - cameraPosShifty && c.y < TATEmax) {
      // Closes a quarter of the gap per step. With no shift, a character at 4 and a camera at 0
      // give d = -4, so the camera rises by 1. From 0 to 3 below the camera nothing moves.
      const float d = c.y - p.y - cameraPosShifty;
      TATECHECK = 0.25f * d;
      c.y -= 0.25f * d;
    } else if (p.y < c.y - 3 - cameraPosShifty && c.y - 3 > TATElow) {
      const float d = c.y - p.y - 3 - cameraPosShifty;
      TATECHECK = 0.25f * d;
      c.y -= 0.25f * d;
    } else {
      TATECHECK = 0;
    }
  }
  if (YOKO || AUTO) {
    if (AUTO) {
      c.x += AUTOSPEED;
      YOKOCHECK = 1;
    } else {
      // With no shift, the rest band is 1 to 2 left of the camera. A character at 10 and a camera
      // at 5 give d = 5 - 10 - 1 = -6, so the camera moves 0.6 right and YOKOCHECK is -0.6.
      float k = 0;
      bool moves = true;
      if (p.x > c.x - 1 - cameraPosShiftx && c.x < YOKOmax - 3)
        k = -1;
      else if (p.x < c.x - 2 - cameraPosShiftx && c.x > YOKOlow + 3)
        k = -2;
      else
        moves = false;
      if (moves) {
        const float d = c.x - p.x + k - cameraPosShiftx;
        YOKOCHECK = d / 10;
        c.x -= d / 10;
      } else {
        YOKOCHECK = 0;
      }
    }
  }
  if (!(c == camera->Position())) camera->SetPosition(c);
}

void Player::KeepInView() {
  auto view = mox::CameraView::Main(GetEngine());
  if (!view) return;
  auto& entity = GetEntity();
  const float low = view->ViewportToWorldPoint({0, 0}).x + kViewLeftInset;
  const float high = std::max(low, view->ViewportToWorldPoint({1, 1}).x - (AUTO ? kViewRightInset : 0));
  const mox::Vec2 p = entity.Position();
  const float x = std::clamp(p.x, low, high);
  if (x != p.x) entity.SetPosition({x, p.y});
  // Held at an edge of a scrolling view, the run itself must not carry him out past it again in the
  // coming step: he goes along at the edge's own pace, and nothing but his way across is touched, so he
  // falls and jumps there as anywhere. A camera that follows him comes to rest at the ends of its
  // level, where doors wait at the edge of the view: there he is held as he always was.
  auto* body = entity.Component<mox::RigidBody>();
  if (!AUTO || !body) return;
  const float step = GetEngine().GetTime().fixedDeltaTime;
  const mox::Vec2 v = body->Velocity();
  const float vx = std::clamp(v.x, (low - x) / step, (high - x) / step);
  if (vx != v.x) body->SetVelocity({vx, v.y});
}

void Player::DemoMove(int key, bool dash, bool jumpNow, bool DEMOmode) {
  DEMOmovekey = key;
  DEMOdashkey = dash;
  DEMOjumpkey = jumpNow;
  DEMO = DEMOmode;
  stop = DEMOmode;
  SetLayer(DEMOmode ? "PlayerDamage" : "Player");
}

void Player::CallNext() {
  if (nextRequested_) return;
  nextRequested_ = true;
  GetEngine().LoadScene(scenes::Level(ClearNextLevel));
}

void Player::GetJoyconData() {
  if (joyconR) acceleration = joyconR->GetAccel();
}

void Player::Scroll(bool yo, bool ta) {
  YOKO = yo;
  TATE = ta;
  if (yo || ta) stop = false;
}

void Player::Low(int yo, int ta) {
  YOKOlow = yo;
  TATElow = ta;
}

void Player::Auto(bool yo, bool ta, float autoSpeed) {
  if (CallStage1Script::level == 0 && GetEngine().ActiveScene() != scenes::kPractice && debug) {
    AUTO = false;
    TATEAUTO = false;
    return;
  }
  AUTO = yo;
  TATEAUTO = ta;
  AUTOSPEED = autoSpeed;
}

// Adds to the current speed: 0.03 plus 0.02 gives 0.05. Switching off zeroes it, which also halts
// a vertical auto-scroll, as the two share AUTOSPEED.
void Player::AUTOadd(bool autoOn, float addspeed) {
  AUTO = autoOn;
  AUTOSPEED = autoOn ? AUTOSPEED + addspeed : 0;
}

void Player::Rumble(float low, float high, float amplitude, int ms) {
  if (joyconR) joyconR->SetRumble(low, high, amplitude, ms);
}

void Player::PlaySound(const mox::SoundRef& sound) {
  if (sound.Empty()) return;
  auto* source = GetEntity().Component<mox::AudioSource>();
  auto* audio = GetEngine().System<mox::AudioSystem>();
  if (source && audio) source->PlayOneShot(audio->Clip(sound.name));
}

void Player::SetFlag(const char* name, bool value) {
  if (auto* animator = GetEntity().Component<mox::Animator>()) animator->SetBool(name, value);
}

void Player::SetTrigger(const char* name) {
  if (auto* animator = GetEntity().Component<mox::Animator>()) animator->SetTrigger(name);
}

bool Player::ButtonDown(const std::string& name) const {
  auto* input = GetEngine().System<mox::Input>();
  return input && input->GetButtonDown(name);
}

bool Player::Button(const std::string& name) const {
  auto* input = GetEngine().System<mox::Input>();
  return input && input->GetButton(name);
}
