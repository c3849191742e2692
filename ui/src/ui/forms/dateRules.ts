// Plainly wrong dates that a form refuses before it calls a command. Dates are
// the date fields' "YYYY-MM-DD" texts (a longer ISO text is cut to its date);
// an empty field is not judged here.

const dayOf = (value: string) => value.slice(0, 10);

/** A moment's calendar day as "YYYY-MM-DD" in the user's own time zone, today's by default; the UTC day is `todayUtc`. */
export function localToday(now = new Date()): string {
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
}

export function dateOfBirthError(dateOfBirth: string, today = localToday()): string | null {
  if (!dateOfBirth) return null;
  return dayOf(dateOfBirth) > today ? 'Date of birth cannot be in the future' : null;
}

export function periodEndError(startDate: string, endDate: string): string | null {
  if (!startDate || !endDate) return null;
  return dayOf(endDate) < dayOf(startDate) ? 'The end date cannot be before the start date' : null;
}
