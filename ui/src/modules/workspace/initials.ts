/** The avatar letters: two words give their first letters, one word its first two. */
export function initialsFor(fullName: string | null | undefined, email: string | null | undefined): string {
  const trimmed = (fullName ?? '').trim();
  if (trimmed) {
    const words = trimmed.split(/\s+/);
    const letters = words.length >= 2 ? words[0].charAt(0) + words[1].charAt(0) : words[0].slice(0, 2);
    return letters.toUpperCase();
  }
  return ((email ?? '').charAt(0) || 'U').toUpperCase();
}
