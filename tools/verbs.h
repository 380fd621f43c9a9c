#pragma once
// Choosing what a command line asks for by its first word.
#include <initializer_list>
#include <string_view>

namespace orun {

template <class Run>
struct Verb {
  std::string_view name;
  Run run;
};

// The run of the verb named `word`, or nullptr.
template <class Run>
Run FindVerb(std::initializer_list<Verb<Run>> verbs, std::string_view word) {
  for (const Verb<Run>& v : verbs) {
    if (v.name == word) return v.run;
  }
  return nullptr;
}

}  // namespace orun
