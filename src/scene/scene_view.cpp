/*
 * Puts a theme scene in place, dresses its named nodes for the weather and animates them in and
 * out. Control starts with setThemeScene or loadTheme; startScene then queues the theme's table,
 * the reveal and the readiness flag as separate steps through later(). The weather methods find
 * their nodes by name in the current scene and read isWeatherNight, floatLight, weatherType and
 * colorWeather when called, so the scene and those fields must be set first. applySceneTheme is
 * where the tables meet: it fades the root, passes colours to applyColourItem and passes movement
 * to animateNodeEntry. Changes to the view's own state reach the widget through notify().
 */
#include "scene/scene_view.h"

#include <charconv>
#include <numbers>
#include <random>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scheduler.h"
#include "platform/scene/loader.h"
#include "platform/text/text.h"

namespace wk {

using scene::Animation;
using scene::Node;
using scene::Vector3;
using scene::Vector4;

namespace {

// A view with this identifier waits for the pointer: startScene does not start its playback, and
// entering or leaving it resumes or pauses the scene.
constexpr std::string_view kSelfLoad = "SelfLoad";
constexpr std::string_view kSelfStatic = "SelfStatic";

// Lets words match whatever their case or outer spaces: " Snow " becomes "snow". Spaces inside a
// word stay, so "heavy rain" does not match "heavyrain".
std::string normalized(std::string_view word) {
  return text::lower(text::trimWhitespaceAndNewlines(word));
}

// The number at the start of a value text ("0.2"); 0 when none can be read.
double leadingNumber(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // std::from_chars accepts a minus sign but no plus sign, so "+0.2" has to lose its plus before
  // it can be read.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  (void)p;
  // Text after the number is ignored. A number too large for a double also sets ec and so gives 0.
  return ec == std::errc() ? v : 0.0;
}

// Takes one named node out of a scene file for use in another scene. A missing file or name gives
// an empty node, so callers can attach the result without a null check.
std::shared_ptr<Node> nodeFromFile(const std::string& file, std::string_view name) {
  if (auto s = scene::loadScene(file))
    if (auto n = s->rootNode()->childNodeNamed(name)) {
      // Detached so that it can take a new parent; the shared pointer keeps it alive once the
      // loaded scene is released.
      n->removeFromParentNode();
      return n;
    }
  return Node::make();
}

// Builds a one-row table whose animation word is empty, so applySceneTheme colours the node but
// does not move it. Without a material the row changes nothing on the node.
SceneThemeTable skyTable(const char* node, std::optional<ThemeMaterialEntry> material) {
  SceneThemeDirective d{node, "", std::nullopt};
  if (material) d.putMaterial = std::vector<ThemeMaterialEntry>{*material};
  return {d};
}

// Repeats one colour pair for indexes 0 to 4, so the choice by weatherType finds the same pair for
// each weather type.
SceneThemeTable sunTable() {
  auto colours = std::make_shared<ThemeColourSpec>();
  for (int k = 0; k < 5; ++k) colours->push_back({k, {"#ffdca6", "#ffb880"}});
  return skyTable("sunlight", ThemeMaterialEntry{"sunlightCl", colours});
}

// Has three entries for five weather types: with weatherType 3 or 4, applySceneTheme falls back to
// entry 0.
SceneThemeTable cloudTable() {
  auto colours = std::make_shared<ThemeColourSpec>(
      ThemeColourSpec{{0, {"#F8F7F7", "0.7"}}, {1, {"#75a2fd", "0.7"}}, {2, {"#c7c7c7", "0.7"}}});
  return skyTable("cloud", ThemeMaterialEntry{"cloudCl", colours});
}

// One generator, seeded on first use, serves all views. Both bounds are inclusive, so the result
// is 1, 2 or 3.
int randomCloudVariant() {
  static std::mt19937 rng{std::random_device{}()};
  return std::uniform_int_distribution<int>(1, 3)(rng);
}

}  // namespace

std::shared_ptr<SceneView> SceneView::make() {
  // std::make_shared cannot reach the private constructor. The shared owner made here is what
  // gives weak_from_this() in later() something to refer to.
  return std::shared_ptr<SceneView>(new SceneView());
}

void SceneView::notify() {
  if (changed_) changed_();
}

void SceneView::setHidden(bool h) {
  hidden_ = h;
  notify();
}

void SceneView::setPlaying(bool p) {
  playing_ = p;
  notify();
}

Scheduler& SceneView::scheduler() const {
  return scheduler_ ? scheduler_() : Scheduler::shared();
}

void SceneView::setScheduler(SchedulerSource source) {
  scheduler_ = std::move(source);
}

void SceneView::later(double seconds, std::function<void(SceneView&)> step) {
  std::weak_ptr<SceneView> weak = weak_from_this();
  scheduler().schedule(Queue::main(), secondsToNanos(seconds), [weak, step = std::move(step)] {
    // The lock also keeps the view alive until the step returns, even if the step releases the
    // last other owner.
    if (auto v = weak.lock()) step(*v);
  });
}

void SceneView::setScene(std::shared_ptr<scene::Scene> s) {
  scene_ = std::move(s);
  notify();
}

// The parameters are shared but the members are weak, so the caller has to keep the overlays
// alive; one that has been destroyed is passed over.
void SceneView::setOverlayViews(std::shared_ptr<OverlayView> secondToLast,
                                std::shared_ptr<OverlayView> last) {
  overlaySecondToLast_ = secondToLast;
  overlayLast_ = last;
}

// Gives null both without a scene and for an unknown name, so callers need a single check.
std::shared_ptr<Node> SceneView::node(std::string_view name) const {
  return scene_ ? scene_->rootNode()->childNodeNamed(name) : nullptr;
}

void SceneView::showNode(std::string_view name, bool shown) {
  if (auto n = node(name)) n->setHidden(!shown);
}

// ---- Set-up and pointer.

void SceneView::awake() {
  if (scene_) {
    // Walks the whole tree with an explicit stack instead of recursion. The order of visits does
    // not matter, because each node is cleared on its own.
    std::vector<std::shared_ptr<Node>> stack{scene_->rootNode()};
    while (!stack.empty()) {
      auto n = stack.back();
      stack.pop_back();
      n->removeAllParticleSystems();
      for (const auto& c : n->childNodes()) stack.push_back(c);
    }
  }
  layer_.wantsLayer = true;
  if (identifier_ == kSelfStatic) {
    playing_ = false;
  } else if (identifier_ == kSelfLoad) {
    hidden_ = true;
    tracksMouse_ = true;
  }
  notify();
}

void SceneView::mouseEntered() {
  if (identifier_ != kSelfLoad) return;
  // Set before resumeScene, whose notification then tells the widget about the cursor and the
  // playback together.
  cursor_ = Cursor::PointingHand;
  resumeScene();
}

void SceneView::mouseExited() {
  if (identifier_ != kSelfLoad) return;
  cursor_ = Cursor::Arrow;
  pauseScene();
}

// ---- Theme loading, start, pause and resume.

bool SceneView::setThemeScene(long theme) {
  // The old scene goes before the new one is loaded, so a failed load leaves no scene, while
  // selectedTheme already holds the new number.
  scene_.reset();
  selectedTheme = theme;
  std::string file = "Art.scnassets/theme_" + std::to_string(theme) + ".scn";
  auto loaded = scene::loadScene(file);
  if (!loaded) {
    // A hand-edited theme number can name a scene the bundle lacks: say so once.
    warnOnce(wkSceneLog, QString::fromStdString("Scene theme not found: " + file));
    notify();
    return false;
  }
  // A particle root that came with the file is replaced by an empty one, which gives
  // addParticleSystem a known parent with nothing in it.
  if (auto old = loaded->rootNode()->childNodeNamed("ParticleRoot")) old->removeFromParentNode();
  loaded->rootNode()->addChildNode(Node::make("ParticleRoot"));
  setScene(std::move(loaded));
  return true;
}

bool SceneView::loadTheme(long theme) {
  if (!setThemeScene(theme)) return false;
  // The root stays invisible until the fade in applySceneTheme raises it.
  scene_->rootNode()->setOpacity(0);
  setPlaying(false);
  return true;
}

// Starts the entry or the exit. When showing, the table runs on the next turn, revealDue_ is set a
// turn after that, the view is unhidden at 0.3 seconds and isAppReady follows at 1.3 seconds. When
// hiding, just the table step is queued.
void SceneView::startScene(bool showing) {
  if (!scene_) return;
  flag = showing;
  if (showing) {
    scene_->rootNode()->setOpacity(0);
    updateLights();
    later(0.3, [](SceneView& v) { v.revealScene(); });
  } else {
    isAppReady = false;
  }
  // The handler reads flag when it runs, not when it is queued: if startScene(false) follows
  // startScene(true) in the same turn, both queued runs play the exit.
  later(0.0, [](SceneView& v) { v.runThemeHandler(); });
  if (showing) {
    // Lit as it will show once the theme's table has run and, at night, the controllers have
    // added the character light, both on the next turn: the turn after, the view may build what
    // the first frame needs while the reveal waits.
    later(0.0, [](SceneView& v) {
      v.later(0.0, [](SceneView& w) {
        // A start that has since been turned into an exit, or a view that is already visible,
        // needs no frame prepared ahead.
        if (!w.flag || !w.isHidden()) return;
        w.revealDue_ = true;
        w.notify();
      });
    });
  }
  auto clouds = node("clouds");
  // A throwaway node takes the animation when the theme has no clouds.
  if (!clouds) clouds = Node::make();
  animateNodeEntry(*clouds, "Down", flag);
  if (auto extra = node("extra_obj")) extra->setHidden(true);
  if (showing) {
    if (identifier_ != kSelfLoad) setPlaying(true);
  } else if (auto ani = scene_->rootNode()->childNodeNamed("aniChar", false)) {
    if (ani->light()) ani->light()->removeAllAnimations();
    // The node is removed, not hidden, so getting the character back takes a fresh load of the
    // scene.
    ani->removeFromParentNode();
  }
}

void SceneView::revealScene() {
  // Cleared before setHidden, so that its notification does not show the view as both visible and
  // still due.
  revealDue_ = false;
  setHidden(false);
  later(1.0, [](SceneView& v) { v.isAppReady = true; });
}

void SceneView::runThemeHandler() {
  // The scene may have been dropped between the queuing of this step and its run.
  if (!scene_) return;
  // Themes 2, 5 and 9 add movement of their own to their tables. Other themes just apply their
  // table, and one without a table number gets no fade and no entry.
  switch (selectedTheme) {
    case 2:
      startRailwayTheme();
      break;
    case 5:
      startWindmillTheme();
      break;
    case 9:
      startSeaTheme();
      break;
    default:
      if (auto t = themeTableNumber(selectedTheme)) applySceneTheme(sceneThemeTable(*t), flag);
  }
  // The handler starts animations on a later turn, when no caller is there to redraw.
  notify();
}

void SceneView::startRailwayTheme() {
  applySceneTheme(sceneThemeTable(2), flag);
  auto train = node("subCharacter2");
  if (!train) train = Node::make();
  // Applies in both directions: on exit the train vanishes at once, on entry it fades in half a
  // second later and begins its run.
  train->setOpacity(0);
  if (!flag) return;
  later(0.5, [train](SceneView& v) {
    fadeNode(*train, true);
    loopNodeGoCome(*train, -0.05, 1.8, 7.0);
    v.notify();
  });
}

void SceneView::startWindmillTheme() {
  auto propeller = node("windMill_Propeler");
  if (!propeller) return;
  rotateNodeForever(*propeller, 30.0, "Y");
  applySceneTheme(sceneThemeTable(5), flag);
}

void SceneView::startSeaTheme() {
  if (flag) {
    // Nodes are looked up when the step runs, so the loops go to the scene in place at that
    // moment; a missing node is replaced by a throwaway one.
    later(0.1, [](SceneView& v) {
      auto at = [&](std::string_view name) {
        auto n = v.node(name);
        return n ? n : Node::make();
      };
      loopNodeGoCome(*at("character"), 0, 2.8, 30.0);
      loopNodeUpDown(*at("character_p"), 0, 0.07, 4.0);
      loopNodeUpDown(*at("wave1"), 0, 0.05, 4.0);
      loopNodeUpDown(*at("wave2"), 0, 0.07, 3.0);
      v.notify();
    });
  }
  applySceneTheme(sceneThemeTable(9), flag);
}

void SceneView::setOverlaysHidden(bool hidden) {
  if (auto v = overlayLast_.lock()) v->hidden = hidden;
  if (auto v = overlaySecondToLast_.lock()) v->hidden = hidden;
}

void SceneView::pauseScene() {
  // Pausing is ignored until isAppReady is set, which revealScene does one second after the view
  // appears. By then the one-second entry animations started by the table have had time to finish.
  if (!scene_ || !isAppReady) return;
  if (identifier_ == kSelfLoad) {
    layer_.cornerRadius = 5.0;
    layer_.borderWidth = 0;
    setOverlaysHidden(true);
  }
  setPlayback(false);
}

void SceneView::resumeScene() {
  if (!scene_) return;
  if (identifier_ == kSelfLoad) {
    layer_.borderWidth = 3.0;
    layer_.cornerRadius = 5.0;
    auto c = colorWeather.hsba();
    // The border is the weather colour at half brightness: the default "#7dd9ff" has full
    // brightness, so its border gets half.
    c.b /= 2;
    layer_.borderColor = Color::fromHsba(c);
    setOverlaysHidden(false);
  }
  setPlayback(true);
}

// Callers must have checked scene_, which is used here without a test. Particles are hidden as
// well as paused, but just when addParticleSystem has set isParticles.
void SceneView::setPlayback(bool playing) {
  playing_ = playing;
  scene_->rootNode()->setPaused(!playing);
  scene_->setPaused(!playing);
  if (isParticles) showNode("ParticleRoot", playing);
  notify();
}

// ---- Lights, sun, clouds and moon.

void SceneView::updateLights() {
  if (!scene_) return;
  showNode("NightLights", isWeatherNight);
  showNode("DayLights", !isWeatherNight);
  auto lightOf = [&](std::string_view name) {
    auto n = node(name);
    return n ? n->light() : nullptr;
  };
  if (!isWeatherNight) {
    scene::Transaction::begin();
    scene::Transaction::setAnimationDuration(7.0);
    // Scales the intensity the light has at the call, spread over seven seconds: 1000 becomes 800
    // at floatLight 0.8, and a further call scales that result again.
    for (auto name : {"ambient", "omni", "Sun", "Light2"})
      if (auto l = lightOf(name)) l->setIntensity(l->intensity() * floatLight);
    scene::Transaction::commit();
  } else {
    // At night the colour is replaced by a grey of level floatLight and the intensity is left
    // alone, so repeating the call gives the same result.
    for (auto name : {"Sun", "Light2"})
      if (auto l = lightOf(name)) l->setColor(Color::white(floatLight));
  }
}

void SceneView::disableLightShadows() {
  for (auto name : {"Sun", "Light2"})
    if (auto n = node(name); n && n->light()) n->light()->castsShadow = false;
}

// The caller has to attach the returned node. By day it is empty; at night it carries a spot light
// with level floatLight - 0.2, so 1.0 gives 0.8, constrained to the ground node.
std::shared_ptr<Node> SceneView::addGroundLight() {
  auto n = Node::make();
  if (isWeatherNight) {
    auto light = std::make_shared<scene::Light>(scene::Light::Type::Spot);
    light->setColor(Color::white(floatLight - 0.2));
    n->setLight(light);
    n->constraints().push_back({node("ground")});
  }
  return n;
}

// Adds one more light node at each call, so it belongs once after a scene load. By day the light
// keeps its default colour and the node its default position.
void SceneView::addCharacterLight() {
  if (!scene_) return;
  auto light = std::make_shared<scene::Light>(scene::Light::Type::Spot);
  auto n = Node::make();
  n->setLight(light);
  if (isWeatherNight) {
    light->setColor(Color::white(1.0));
    if (selectedTheme == 1) {
      light->shadowRadius = 2.0;
      n->setPosition({-3, 7, 4});
    } else {
      light->shadowRadius = (selectedTheme == 2 || selectedTheme == 9) ? 0.2 : 0.4;
      n->setPosition({-3, 5, 4});
    }
  }
  n->constraints().push_back({node("character")});
  scene_->rootNode()->addChildNode(n);
}

void SceneView::loadSunlight() {
  if (!scene_) return;
  // Hidden before the night test, so a sun left from the day disappears when this is called at
  // night.
  showNode("sunlight", false);
  if (isWeatherNight) return;
  auto sun = node("sunlight");
  if (!sun) return;
  // Removes the sun of an earlier call, so that repeated calls do not stack suns.
  sun->removeAllChildNodes();
  sun->setHidden(false);
  sun->addChildNode(nodeFromFile("Art.scnassets/sunlight1.scn", "sunlight"));
  rotateNodeForever(*sun, 10.0, "Y");
  applySceneTheme(sunTable(), true);
}

void SceneView::loadClouds(long kind) {
  if (!scene_) return;
  // The chooser's number is not checked: one without a file makes nodeFromFile return an empty
  // node, and the sky simply has no clouds.
  int variant = cloudVariant_ ? cloudVariant_() : randomCloudVariant();
  std::string file = "cloud" + std::to_string(variant) + ".scn";
  auto clouds = node("clouds");
  if (!clouds) return;
  clouds->removeAllChildNodes();
  clouds->setHidden(false);
  // Kinds other than 2 to 5, negative ones included, get the partly cloudy part.
  const char* part = (kind == 2 || kind == 4 || kind == 5) ? "mostly_cloud"
                     : kind == 3                           ? "rain_cloud"
                                                           : "partly_cloud";
  clouds->addChildNode(nodeFromFile("Art.scnassets/" + file, part));
  clouds->setOpacity(floatLight);
  rotateNodeForever(*clouds, 40.0, "Z");
  applySceneTheme(cloudTable(), true);
}

// Takes the moon's node name from the fourth field of a text divided by bars: "a|b|c|Full Moon"
// asks for "full_moon". By day, or with fewer than four fields, the moon node is left as it is.
void SceneView::loadMoon(std::string_view condition) {
  if (!scene_ || !isWeatherNight || condition.empty()) return;
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    auto bar = condition.find('|', start);
    // Empty fields are kept so that positions hold: "a||c|New Moon" still has four. The pieces
    // point into condition and are valid while its text is.
    fields.push_back(condition.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  if (fields.size() < 4) return;
  auto moon = node("moon");
  if (!moon) return;
  moon->removeAllChildNodes();
  std::string name = text::lower(fields[3]);
  for (char& c : name)
    if (c == ' ') c = '_';
  auto part = nodeFromFile("Art.scnassets/moon.scn", name);
  // A name the file lacks gives an empty node without geometry, and there is then no material to
  // colour.
  if (part->geometry())
    if (auto* m = part->geometry()->materialNamed("moonCl")) {
      m->setDiffuse(Color::white(0.7));
      m->setEmission(Color::white(0.7));
    }
  moon->addChildNode(part);
  moon->addChildNode(addGroundLight());
  applySceneTheme(skyTable("moon", std::nullopt), true);
}

// ---- Theme tables.

void SceneView::applySceneTheme(const SceneThemeTable& table, bool showing) {
  if (!scene_) return;
  // The fade is on the root, so the sun, cloud and moon tables restart the fade-in of the whole
  // scene, not just of their own node.
  fadeNode(*scene_->rootNode(), showing);
  for (const auto& d : table) {
    auto n = node(d.getNode);
    if (!n) continue;
    // Colours are set on entry alone; an exit just moves the nodes.
    if (showing && d.putMaterial) {
      for (const auto& entry : *d.putMaterial) {
        if (!entry.colours || entry.colours->empty()) continue;
        const auto& colours = *entry.colours;
        // A weatherType outside the list takes entry 0, which is there because empty lists were
        // skipped above.
        bool inRange = weatherType >= 0 && static_cast<std::size_t>(weatherType) < colours.size();
        applyColourItem(entry.key, *n,
                        colours[inRange ? static_cast<std::size_t>(weatherType) : 0]);
      }
    }
    if (!d.animation.empty()) animateNodeEntry(*n, d.animation, showing);
  }
}

void SceneView::applyColourItem(const std::string& key, Node& n, const ThemeColourItem& item) {
  std::string match = normalized(key);
  if (item.length() == 2) {
    // Materials with these names keep their present colours when the item has this short form.
    if (match == "lightcl" || match == "lightcl1" || match == "lightcl2" || match == "lightcl3")
      return;
    Color colour = Color::hex(item.texts[0]);
    // Type 1 turns the emission off, and type 4 keeps the present diffuse colour and sets a faint
    // emission.
    if (weatherType == 1)
      setMaterialColours(n, key, colour, Color::white(0.0));
    else if (weatherType == 4)
      setMaterialColours(n, key, std::nullopt, Color::white(0.1));
    else
      setMaterialColours(n, key, colour, Color::white(0.1));
  } else if (item.length() == 3) {
    const std::string& value = item.texts[1];
    Color colour = Color::hex(item.texts[0]);
    // The length decides how the second text is read: "#ffb880" is an emission colour, "0.7" a
    // brightness. A brightness therefore has to be written in at most three characters.
    if (value.size() >= 4) {
      setMaterialColours(n, key, colour, Color::hex(value));
    } else if (match == "cloudcl") {
      // Clouds are tinted from colorWeather, not from the table's hex colour. At night its
      // brightness is multiplied by 0.7. By day, floatLight 0.6 multiplies it by 1.6, so 0.5
      // becomes 0.8, and the emission is 0.6 / 1.5 = 0.4.
      auto sky = colorWeather.hsba();
      if (isWeatherNight) {
        sky.b *= 0.7;
        setMaterialColours(n, key, Color::fromHsba(sky), Color::white(0.2));
      } else {
        sky.b *= floatLight + 1.0;
        setMaterialColours(n, key, Color::fromHsba(sky), Color::white(floatLight / 1.5));
      }
    } else if (weatherType == 4) {
      setMaterialColours(n, key, std::nullopt, Color::white(0.1));
    } else {
      setMaterialColours(n, key, colour, Color::white(leadingNumber(value)));
    }
  }
}

// Moves the node between its own position and a place outside the view. The word must match
// exactly, capital included; an unknown one gives an animation that stays in place.
void SceneView::animateNodeEntry(Node& n, const std::string& word, bool showing) {
  // The far point replaces one coordinate and is not an offset: for "Left" at scale 0.5, x goes to
  // -3.5 wherever the node stands.
  Vector3 p = n.position(), s = n.scale(), away = p;
  if (word == "Deep")
    away.y = -77 * s.y;
  else if (word == "Down")
    away.y = 7 * s.y;
  else if (word == "Up" || word == "Bottom")
    away.y = -7 * s.y;
  else if (word == "Left")
    away.x = -7 * s.x;
  else if (word == "Right")
    away.x = 7 * s.x;
  else if (word == "Front")
    away.z = 7 * s.z;
  else if (word == "Back")
    away.z = -7 * s.z;
  auto a = showing
               ? Animation::basic("position", scene::vectorValue(away), scene::vectorValue(p), 1.0)
               : Animation::basic("position", scene::vectorValue(p), scene::vectorValue(away), 1.0);
  a.timing = scene::TimingFunction::EaseInEaseOut;
  a.fillMode = scene::FillMode::Forwards;
  // The end value is held after the animation finishes. The node's own position is not set here,
  // so the next call still reads it as the home position.
  a.removedOnCompletion = false;
  n.addAnimation(std::move(a), "move" + word);
}

void SceneView::fadeNode(Node& n, bool fadeIn) {
  auto a = fadeIn ? Animation::basic("opacity", scene::scalarValue(0), scene::scalarValue(1), 1.0)
                  : Animation::basic("opacity", scene::scalarValue(1), scene::scalarValue(0), 0.5);
  a.timing = fadeIn ? scene::TimingFunction::EaseIn : scene::TimingFunction::EaseOut;
  a.fillMode = scene::FillMode::Forwards;
  // startScene sets the root's own opacity to 0, so this held end value is what keeps the scene
  // visible after the fade-in.
  a.removedOnCompletion = false;
  n.addAnimation(std::move(a), "opacity");
}

// An absent colour leaves that property as it is, and a missing geometry or material is skipped.
// Changes blend over ten seconds.
void SceneView::setMaterialColours(Node& n, std::string_view materialName,
                                   const std::optional<Color>& diffuse,
                                   const std::optional<Color>& emission) {
  auto* m = n.geometry() ? n.geometry()->materialNamed(materialName) : nullptr;
  if (!m) return;
  scene::Transaction::begin();
  scene::Transaction::setAnimationDuration(10.0);
  if (diffuse) m->setDiffuse(*diffuse);
  if (emission) m->setEmission(*emission);
  scene::Transaction::commit();
}

void SceneView::rotateNodeForever(Node& n, double period, std::string_view axisLetter) {
  constexpr double kTurn = 2 * std::numbers::pi;
  // Go by the vectors, not the letter: "Y" turns about (0, 0, 1) from a full turn down to 0; other
  // letters, "Z" included, turn about (0, 1, 0) from 0 upwards. Both ends are the same
  // orientation, so the repeat shows no jump.
  auto a = axisLetter == "Y" ? Animation::basic("rotation", {0, 0, 1, kTurn}, {0, 0, 1, 0}, period)
                             : Animation::basic("rotation", {0, 1, 0, 0}, {0, 1, 0, kTurn}, period);
  a.repeatCount = scene::kRepeatForever;
  n.addAnimation(std::move(a), "rotation");
}

namespace {
void loopPosition(Node& n, Vector3 from, Vector3 to, double seconds, std::string key) {
  auto a = Animation::basic("position", scene::vectorValue(from), scene::vectorValue(to), seconds);
  a.timing = scene::TimingFunction::EaseInEaseOut;
  // Running back to the start before each repeat avoids a jump from the end point.
  a.autoreverses = true;
  a.repeatCount = scene::kRepeatForever;
  a.removedOnCompletion = false;
  n.addAnimation(std::move(a), std::move(key));
}
}  // namespace

// The start is relative to the node but the end is an absolute x: a node at x = 1 with offset
// -0.05 and end 1.8 runs between 0.95 and 1.8.
void SceneView::loopNodeGoCome(Node& n, double startOffset, double endX, double seconds) {
  Vector3 p = n.position();
  loopPosition(n, {p.x + startOffset, p.y, p.z}, {endX, p.y, p.z}, seconds, "gocome");
}

// Here both ends are relative to the node: at y = 0.5, offsets 0 and 0.05 give a path from 0.5 to
// 0.55.
void SceneView::loopNodeUpDown(Node& n, double startOffset, double endOffset, double seconds) {
  Vector3 p = n.position();
  loopPosition(n, {p.x, p.y + startOffset, p.z}, {p.x, p.y + endOffset, p.z}, seconds, "updown");
}

// ---- Particles.

void SceneView::setWeatherParticles(std::string_view word) {
  std::string w = normalized(word);
  if (w == "hail") {
    addParticleSystem("Hail", 0, 2.5, 1);
  } else if (w == "leaf") {
    addParticleSystem("ParticleLeaf", 0, 2.5, 1);
  } else if (w == "mist") {
    addParticleSystem("Mist", 0, 1, 4);
  } else if (w == "wind") {
    addParticleSystem("Wind", 0, 1, 4);
  } else if (w == "hurricane") {
    addParticleSystem("Hurricane", -0.5, 0.7, 3);
    showNode("character", false);
  } else if (w == "heat") {
    // Returning here leaves the scene unchanged at night; by day the heat particles take the place
    // of the sun node, which is hidden.
    if (isWeatherNight) return;
    addParticleSystem("ParticleSun", -5.9, 4.7, -8);
    showNode("sunlight", false);
  } else if (w == "smoke" || w == "snow" || w == "snowlite" || w == "snowheavy" || w == "storm" ||
             w == "star") {
    addSnowStormParticles(w);
  } else {
    // Words not listed above also come here, and addRainParticles ignores those it does not know,
    // leaving earlier particles in place.
    addRainParticles(w);
  }
}

void SceneView::addRainParticles(std::string_view word) {
  std::string w = normalized(word);
  // Lightning comes with rain at height 1.5, against 1 when it is alone. The words and the
  // particle name are spelled "lighting", and that spelling has to be kept for them to match.
  auto withLightning = [&](const char* rain) {
    addParticleSystem("Lighting", 0, 1.5, 4);
    addParticleSystem(rain, 0, 2, 1);
  };
  if (w == "lighting")
    addParticleSystem("Lighting", 0, 1, 4);
  else if (w == "literainlighting")
    withLightning("RainLite");
  else if (w == "rainlighting")
    withLightning("Rain");
  else if (w == "heavyrainlighting")
    withLightning("RainHeavy");
  else if (w == "rain")
    addParticleSystem("Rain", 0, 2, 1);
  else if (w == "rainlite")
    addParticleSystem("RainLite", 0, 2, 1);
  else if (w == "rainheavy")
    addParticleSystem("RainHeavy", 0, 2, 1);
}

void SceneView::addSnowStormParticles(std::string_view word) {
  std::string w = normalized(word);
  if (w == "snow")
    addParticleSystem("Snow", 0, 2.5, 1);
  else if (w == "snowlite")
    addParticleSystem("SnowLite", 0, 2.5, 1);
  else if (w == "snowheavy")
    addParticleSystem("SnowHeavy", 0, 2.5, 1);
  else if (w == "storm")
    addParticleSystem("Storm", 0, 1, 4);
  else if (w == "star") {
    // Stars are skipped by day. The branch below takes "smoke" and, on a direct call, any word not
    // listed.
    if (isWeatherNight) addParticleSystem("ParticleStar", 0, 0, -5);
  } else
    addParticleSystem("Smoke", 0, 1, 7);
}

void SceneView::addParticleSystem(const std::string& name, double x, double y, double z) {
  if (!scene_) return;
  auto system = scene::loadParticleSystem(name);
  if (!system) {
    warnOnce(wkSceneLog, QString::fromStdString("Particle system not found: " + name));
    return;
  }
  system->blackPassEnabled = false;
  system->blendMode = scene::BlendMode::Screen;
  auto root = node("ParticleRoot");
  if (!root) root = Node::make();
  auto n = Node::make(name);
  root->addChildNode(n);
  // The first node of this name is normally an earlier system of the same name: replace it.
  if (auto first = scene_->rootNode()->childNodeNamed(name)) first->removeFromParentNode();
  n->addParticleSystem(std::move(system));
  // Needed when there was no earlier system: the search above can then find the node just added
  // and take it out, and this puts it back.
  root->addChildNode(n);
  n->setPosition({x, y, z});
  isParticles = true;
}

// ---- Outfits.

void SceneView::setCharacterOutfit(std::string_view word) {
  if (selectedTheme != 1) return;
  std::string w = normalized(word);
  // Loads the figure first, because showNode looks for parts in the scene as it stands. It hides
  // nothing: the old figure is gone, so the other parts keep the visibility their file gives them.
  auto dress = [&](std::string_view animation, std::initializer_list<const char*> shown) {
    loadCharacterAnimation(animation);
    for (auto name : shown) showNode(name, true);
  };
  if (w == "rain")
    dress("rain", {"char1"});
  else if (w == "lightrain")
    dress("rain", {"char2"});
  else if (w == "heavyrain")
    dress("rain", {"char1", "charBoot3"});
  else if (w == "sunny")
    dress("green", {"char1"});
  else if (w == "partlysunny")
    dress("green", {"char2"});
  else if (w == "hazy")
    dress("fade", {"char2"});
  else if (w == "snow" || w == "lightsnow" || w == "heavysnow" || w == "clear" || w == "hot" ||
           w == "cloudy" || w == "partlycloudy" || w == "fade")
    setCharacterClothes(word);
  else
    dress("normal", {"char1"});
}

void SceneView::setCharacterClothes(std::string_view word) {
  if (selectedTheme != 1) return;
  std::string w = normalized(word);
  auto dress = [&](std::string_view animation, std::initializer_list<const char*> shown) {
    loadCharacterAnimation(animation);
    for (auto name : shown) showNode(name, true);
  };
  if (w == "snow") {
    dress("snow", {"char3", "charBoot3", "charHead3"});
  } else if (w == "lightsnow") {
    dress("snow", {"char1", "charBoot3"});
  } else if (w == "heavysnow") {
    dress("rain", {"char3", "charBoot3", "charHead3"});
  } else if (w == "hot") {
    loadCharacterAnimation("sunny");
    // This outfit hides all five parts before showing one, so it does not depend on which parts
    // the file shows.
    for (auto name : {"char1", "char2", "char3", "charBoot3", "charHead3"}) showNode(name, false);
    showNode("char2", true);
  } else if (w == "cloudy") {
    dress("normal", {"char2"});
  } else if (w == "partlycloudy") {
    dress("normal", {"char1"});
  } else if (w == "fade") {
    dress("fade", {"char1"});
  } else {
    // Takes "clear" and any unlisted word, with char1 at night and char2 by day.
    loadCharacterAnimation("normal");
    showNode(isWeatherNight ? "char1" : "char2", true);
  }
}

void SceneView::loadCharacterAnimation(std::string_view name) {
  auto holder = node("aniChar");
  if (!holder) return;
  // The old figure is removed before the new file is read, so a missing file leaves the holder
  // with an empty node and no character.
  holder->removeAllChildNodes();
  holder->addChildNode(nodeFromFile("Art.scnassets/" + std::string(name) + ".dae", "char"));
}

}  // namespace wk
