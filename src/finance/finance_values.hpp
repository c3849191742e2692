// How finance code reads the loosely typed members of stored documents: the
// common reader (json/json_members.hpp) and, for an amount, the one reading
// of a stored amount (money/money_amount.hpp, stored_amount): a JSON number
// that fits to the cent, never a numeric text, so the figures, the mirrors
// and the ledger count a record alike. Pure; thread-safe.
#pragma once

#include "json/json.hpp"
#include "json/json_members.hpp"
#include "json/member_readers.hpp"
#include "lists/filters.hpp"
#include "money/money_amount.hpp"
