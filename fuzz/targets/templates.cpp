// The template and scene loader over a file someone else wrote, through its
// public entry points: a template file loaded and instantiated, and the same
// text loaded as a scene. Every component type of the game is known, as in
// the game.
#include "FuzzSupport.h"

#include "game/core/app/Components.h"

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qb::fuzz::QuietOnce();
  static const bool registered = (qb::RegisterAllComponents(), true);
  (void)registered;
  const std::filesystem::path root = qb::fuzz::ScratchFolder() / "content";
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  qb::fuzz::WriteFile(root / "Prefabs" / "Fuzz.json", text);
  qb::fuzz::WriteFile(root / "Scenes" / "Fuzz.json", text);

  eng::Engine engine;
  eng::Content::SetRoot(root);
  eng::Templates::ClearCache();
  if (eng::GameObject* made = eng::Templates::Load("Prefabs/Fuzz")) {
    eng::GameObject* copy = eng::Instantiate(made);
    (void)copy;
  }
  eng::SceneManager::LoadScene("Fuzz");
  engine.RunFrames(2);
  eng::Templates::ClearCache();
  return 0;
}
