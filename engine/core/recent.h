#pragma once
#include <cstddef>
#include <vector>

namespace sf {

// Keeps a record that is only ever appended to from growing for as long as the process runs:
// call before each append; past twice `kept` entries the older half goes, so the latest
// `kept` always remain and the storage is never reallocated once it has reached its size.
template <class T>
void ForgetOldest(std::vector<T>& record, size_t kept) {
  if (record.size() >= 2 * kept)
    record.erase(record.begin(),
                 record.begin() + static_cast<std::ptrdiff_t>(record.size() - kept));
}

}  // namespace sf
