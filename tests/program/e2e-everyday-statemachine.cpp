// A small state machine: a traffic light and a turnstile, states as an
// enum class, transitions in a table of structs, actions as lambdas held in
// std::function, and a vending machine with a switch over its state.
// RUN: %e2e %s
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// Drives a turnstile from a transition table and a traffic light from a tick counter, printing the
// path each one takes. The turnstile looks up its current state and the event, runs the matching
// action and then changes state; an event without a match is just counted. The light keeps its own
// state and advances once its colour has lasted long enough.
enum class State { Locked, Unlocked, Broken };
enum class Event { Coin, Push, Kick, Repair };

const char *stateName(State s) {
  // Must list the names in the order of the State enumerators, which serve as the index.
  static const char *names[] = {"Locked", "Unlocked", "Broken"};
  return names[static_cast<int>(s)];
}

struct Transition {
  State from;
  Event on;
  State to;
  std::function<void()> action;
};

class Turnstile {
public:
  Turnstile() {
    // The actions capture this, so they keep updating this object's counters; a copied turnstile
    // would hold actions aimed at the original.
    table_ = {
        {State::Locked, Event::Coin, State::Unlocked, [this] { ++coins_; }},
        {State::Unlocked, Event::Push, State::Locked, [this] { ++passes_; }},
        {State::Unlocked, Event::Coin, State::Unlocked, [this] { ++refunds_; }},
        {State::Locked, Event::Kick, State::Broken, nullptr},
        {State::Broken, Event::Repair, State::Locked, [this] { ++repairs_; }},
    };
  }
  bool fire(Event e) {
    for (const Transition &t : table_)
      if (t.from == state_ && t.on == e) {
        // An empty std::function throws when called, and the Kick row has no action.
        if (t.action)
          t.action();
        // Set after the action, so an action that throws leaves the state unchanged.
        state_ = t.to;
        return true;
      }
    ++ignored_;
    return false;
  }
  State state() const { return state_; }
  void report() const {
    std::printf("%s coins=%d passes=%d refunds=%d repairs=%d ignored=%d\n",
                stateName(state_), coins_, passes_, refunds_, repairs_, ignored_);
  }

private:
  State state_ = State::Locked;
  std::vector<Transition> table_;
  int coins_ = 0, passes_ = 0, refunds_ = 0, repairs_ = 0, ignored_ = 0;
};

class Light {
public:
  // The order also indexes durations_ and the letters in "RGY", so all three must agree.
  enum Color { Red, Green, Yellow };
  void tick() {
    // Counts this tick first, so red lasts exactly 3 ticks, green 2 and yellow 1; 14 steps trace
    // RRRGGYRRRGGYRR.
    if (++elapsed_ < durations_[color_])
      return;
    elapsed_ = 0;
    switch (color_) {
    case Red: color_ = Green; break;
    case Green: color_ = Yellow; break;
    case Yellow: color_ = Red; break;
    }
  }
  char letter() const { return "RGY"[color_]; }

private:
  Color color_ = Red;
  int elapsed_ = 0;
  std::array<int, 3> durations_{3, 2, 1};
};

int main() {
  Turnstile t;
  Event script[] = {Event::Push, Event::Coin, Event::Coin, Event::Push,
                    Event::Kick, Event::Coin, Event::Repair, Event::Coin,
                    Event::Push};
  for (Event e : script) {
    bool took = t.fire(e);
    std::printf("%c%s ", took ? '+' : '-', stateName(t.state()));
  }
  std::printf("\n");
  t.report();

  Light light;
  std::string trace;
  for (int i = 0; i < 14; ++i) {
    trace += light.letter();
    light.tick();
  }
  std::printf("%s\n", trace.c_str());
  return 0;
}
