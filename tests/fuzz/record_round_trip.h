#pragma once
#include <string>

#include "engine/storage/json_record.h"
#include "tests/fuzz/fuzz_target.h"

namespace sf::fuzz {

// A record that reads must write back to text that reads to the same record.
template <class R>
void ReadsBackTheSame(const std::string& text) {
  R record;
  if (!RecordFromText(text, record)) return;
  const std::string once = RecordToText(record, -1);
  R again;
  std::string error;
  if (!RecordFromText(once, again, &error))
    Broken(("a record written back does not read: " + error).c_str());
  if (RecordToText(again, -1) != once) Broken("a record written back reads differently");
}

}  // namespace sf::fuzz
