// Whether some sequence of the member's clicks writes a report, decided a second time by a
// search over the wizard's reachable states: the innate vectors the twenty innate buttons reach,
// the acquired budget from a grow step at any of them, the ticks and unticks of the skill page in
// any order. Built on the click fuzzer's reference model (its bonus tables, button rules, prices
// and skill table); it shares nothing with the report checker. It takes a report in the program's
// own layout, one value per line, and leaves the name and biography lines alone.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dbb::reference {

struct Verdict {
    bool writable = false;
    std::string why;  // for a report no click writes: the first rule that refuses it
};

// nullopt when the search would be too large: more than 20 skill lines.
std::optional<Verdict> SomeClicksWrite(const std::vector<std::string>& reportLines);

}  // namespace dbb::reference
