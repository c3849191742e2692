// Money closer than this to nothing counts as nothing in the fee office, as
// the program counts it: a balance owes only above it.
export const FEE_TOLERANCE = 0.001;
