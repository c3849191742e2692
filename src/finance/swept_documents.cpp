#include "finance/swept_documents.hpp"

#include <algorithm>

namespace oak {

json::array SweptDocuments::values() const {
  json::array documents = read.read->documents(read.positions);
  for (const auto& [position, document] : replaced) {
    const auto place = std::lower_bound(read.positions.begin(), read.positions.end(), position);
    documents[static_cast<std::size_t>(place - read.positions.begin())] = document;
  }
  for (const json::value& document : added) documents.push_back(document);
  return documents;
}

}  // namespace oak
