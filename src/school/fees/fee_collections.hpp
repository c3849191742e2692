// The collections of the fee records.
#pragma once

#include <string_view>

namespace oak {

inline constexpr std::string_view kFeeInvoices = "school_fee_invoices";
inline constexpr std::string_view kFeeStructures = "school_fee_structures";
inline constexpr std::string_view kScholarships = "school_scholarships";

}  // namespace oak
