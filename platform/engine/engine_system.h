#pragma once
// An engine subsystem (physics, drawing, input, audio) hooked into the frame. Every hook runs on the main
// thread at the moment named in docs/engine.md.
namespace mox {

class Entity;

// How the systems are set up for one engine.
struct SystemOptions {
  bool headless = true;  // no window: draw offscreen, play to a silent output
  // The window's size in pixels at start; 0 keeps the project's "display" size.
  int width = 0;
  int height = 0;
};

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}               // before anything else in the frame: read input, devices
  virtual void PhysicsStep(float /*dt*/) {}  // after every FixedUpdate of the step; dispatches contacts
  virtual void LateFrame() {}                // after Update, delayed calls and sequences: visibility
  virtual void Render() {}                   // drawing, after LateFrame
  virtual void AfterGui() {}                 // after OnGUI: present the frame
  virtual void OnActiveChanged(Entity&) {}   // the entity's own active flag changed
  virtual void OnEntityRemoved(Entity&) {}   // just before the entity is deleted
};

}  // namespace mox
