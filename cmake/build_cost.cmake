# What a full build costs. Most of a file's compile time is the headers every file shares (the engine
# core, the standard library, fmt/spdlog, the JSON library, GoogleTest) and the inline code they
# instantiate; compiling files in batches ("unity" builds: one generated file that includes several
# sources) parses and generates that once per batch instead of once per file.
#
# A batch is one translation unit, so file-local names (anonymous namespaces, statics) of the files in
# it share one scope. Files whose file-local helpers repeat another file's with the same signature are
# compiled on their own (the list below); a new clash shows as a "redefinition" error in the batch. To
# check that every file still compiles by itself (its own includes), configure with
# -DBRASSLYN_UNITY=OFF.
option(BRASSLYN_UNITY "Compile the core and the tests in batches of files" ON)
set(BRASSLYN_UNITY_BATCH 8 CACHE STRING "Source files per batch")

if(BRASSLYN_UNITY)
  set(BRASSLYN_UNITY_TARGETS brasslyn_core brasslyn_sdl brasslyn_tests)
  if(TARGET brasslyn_bench)
    list(APPEND BRASSLYN_UNITY_TARGETS brasslyn_bench)
  endif()
  set_target_properties(${BRASSLYN_UNITY_TARGETS} PROPERTIES
    UNITY_BUILD ON
    UNITY_BUILD_BATCH_SIZE ${BRASSLYN_UNITY_BATCH})

  set(BRASSLYN_UNITY_ALONE
    # file-local helpers with the same name and signature as another file's
    game/machinegun/gun_reload_part_machine.cpp
    game/machinegun/top_clip.cpp
    game/machinescreens/mc_popup_setting.cpp
    game/screens/in_game_shoot.cpp
    game/screens/popup_setting.cpp
    game/screens/popup_win_lose.cpp
    game/screens/screen_home.cpp
    game/screens/screen_in_game.cpp
    game/services/app_open_ad_manager.cpp
    game/feedback/comfort_settings.cpp
    engine/ui/ui_system.cpp
    platform/mediation_core.cpp
    platform/storage_notice.cpp
    bench/machinegun_bench.cpp
    bench/real_scene_bench.cpp
    tests/handgun/glock_test.cpp
    tests/machinescreens/machinegun_mode_path_test.cpp
    tests/realpath/special_handguns_path_test.cpp
    tests/render/headless_screenshot_test.cpp
    tests/scenario/handgun_mode_path_test.cpp
    tests/tutorial/tutorial_path_test.cpp
    # files that name GoogleTest's `testing::` from inside namespace brasslyn, where a fixture header
    # of another file in the batch declares brasslyn::testing
    tests/motion/tween_test.cpp
    tests/physics/physics2d_test.cpp)
  set_source_files_properties(${BRASSLYN_UNITY_ALONE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endif()

# The test files are glue around the core, which keeps -O2: at -Og they compile a third faster and
# step better in a debugger, and the suite runs as fast.
target_compile_options(brasslyn_tests PRIVATE $<$<CONFIG:RelWithDebInfo>:-Og>)
