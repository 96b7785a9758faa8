# What a full build costs. Most of a file's compile time is the headers every file shares (the engine
# core, the standard library, fmt/spdlog, the JSON library, GoogleTest) and the inline code they
# instantiate; compiling files in batches ("unity" builds: one generated file that includes several
# sources) parses and generates that once per batch instead of once per file.
#
# A batch is one translation unit, so the file-local names (anonymous namespaces, statics) of its
# files share one scope, and two files with a helper of the same name would clash, or worse, one
# file's call could pick the other's overload. brasslyn_unity_alone() reads each file's names defined
# at namespace scope (lines at the first column, as clang-format leaves them: functions, variables,
# types) and compiles a file on its own when one of them is already defined by an earlier file of the
# target; the batches keep only files whose names are all their own. To check that every file still
# compiles by itself (its own includes), configure with -DBRASSLYN_UNITY=OFF.
option(BRASSLYN_UNITY "Compile the core, the SDL backends, the tests and the benchmarks in batches" ON)
set(BRASSLYN_UNITY_BATCH 8 CACHE STRING "Source files per batch")

function(brasslyn_unity_alone target)
  get_target_property(sources ${target} SOURCES)
  set(seen "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    file(READ ${source} text)
    # List separators and brackets would split or glue CMake list items.
    string(REPLACE "[[maybe_unused]] " "" text "${text}")
    string(REGEX REPLACE "[][;]" " " text "${text}")
    string(REGEX MATCHALL "\n[A-Za-z_][^\n]*" lines "${text}")
    set(names "")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      if(line MATCHES "^(namespace|using|template|return|typedef|friend|extern|public|private|protected)[ :]"
         OR line MATCHES "^[A-Z_0-9]+\\("
         OR line MATCHES "^[^(=]*::[A-Za-z_~][A-Za-z0-9_]* *[(=]")
        continue()  # not a definition, a macro such as TEST or BRASSLYN_REGISTER, or a class's member
      endif()
      if(line MATCHES "^(struct|class|enum|union)( class)? ([A-Za-z_][A-Za-z0-9_]*)")
        set(name ${CMAKE_MATCH_3})
        if(line MATCHES "^(struct|class|enum|union)( class)? [A-Za-z_][A-Za-z0-9_]* *$")
          continue()  # a declaration only
        endif()
      elseif(line MATCHES "[ *&]([A-Za-z_][A-Za-z0-9_]*) *[(={]")
        set(name ${CMAKE_MATCH_1})
      else()
        continue()
      endif()
      # GoogleTest's printers are overloads by design.
      if(NOT name MATCHES "^(operator|PrintTo|main)$")
        list(APPEND names ${name})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES names)
    set(clash "")
    foreach(name IN LISTS names)
      if(name IN_LIST seen)
        list(APPEND clash ${name})
      endif()
    endforeach()
    if(clash)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      message(VERBOSE "Compiled alone (names also defined by an earlier file): ${source}: ${clash}")
    else()
      list(APPEND seen ${names})
    endif()
  endforeach()
endfunction()

if(BRASSLYN_UNITY)
  set(BRASSLYN_UNITY_TARGETS brasslyn_core brasslyn_sdl brasslyn_tests)
  if(TARGET brasslyn_bench)
    list(APPEND BRASSLYN_UNITY_TARGETS brasslyn_bench)
  endif()
  set_target_properties(${BRASSLYN_UNITY_TARGETS} PROPERTIES
    UNITY_BUILD ON
    UNITY_BUILD_BATCH_SIZE ${BRASSLYN_UNITY_BATCH})
  foreach(target IN LISTS BRASSLYN_UNITY_TARGETS)
    brasslyn_unity_alone(${target})
  endforeach()
  # Files that name GoogleTest's `testing::` from inside namespace brasslyn, where a fixture header of
  # another file in the batch declares brasslyn::testing.
  set_source_files_properties(tests/motion/tween_test.cpp tests/physics/physics2d_test.cpp
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endif()

# The test files are glue around the core, which keeps -O2: at -Og they compile a third faster and
# step better in a debugger, and the suite runs as fast.
target_compile_options(brasslyn_tests PRIVATE $<$<CONFIG:RelWithDebInfo>:-Og>)
