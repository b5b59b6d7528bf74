#pragma once
// Fills the scene router's table with the activity of each level that exists.
namespace zumbara {

void registerLevelScenes();

}  // namespace zumbara
