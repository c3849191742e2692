/*
 * Fixes the four line members that a reader's indexer is built to pick out.
 */
#include "accounting/entry_lines.hpp"

#include <string_view>

namespace oak {
namespace {

constexpr std::string_view kLineFields[] = {"accountCode", "accountName", "debit", "credit"};

}  // namespace

EntryLines::EntryLines() : indexer_(kLineFields) {}

}  // namespace oak
