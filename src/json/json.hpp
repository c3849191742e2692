// The document model of the whole system: Boost.JSON values, whose objects keep
// their members in insertion order and whose numbers keep signed, unsigned and
// fractional apart. Every area includes this header rather than Boost directly.
#pragma once

#include <boost/json.hpp>

namespace oak {
namespace json = boost::json;
}
