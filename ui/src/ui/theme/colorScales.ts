// The five colour scales of the application theme.
export type Scale = Record<50 | 100 | 200 | 300 | 400 | 500 | 600 | 700 | 800 | 900, string>;

export const brand: Scale = {
  50: 'hsl(161, 80%, 96%)', 100: 'hsl(161, 75%, 90%)', 200: 'hsl(161, 70%, 82%)', 300: 'hsl(161, 65%, 72%)',
  400: 'hsl(161, 60%, 55%)', 500: '#0AA775', 600: 'hsl(161, 70%, 28%)', 700: 'hsl(161, 65%, 22%)',
  800: 'hsl(161, 55%, 18%)', 900: 'hsl(161, 50%, 14%)',
};

export const gray: Scale = {
  50: 'hsl(220, 35%, 97%)', 100: 'hsl(220, 30%, 94%)', 200: 'hsl(220, 20%, 88%)', 300: 'hsl(220, 20%, 80%)',
  400: 'hsl(220, 20%, 65%)', 500: 'hsl(220, 20%, 42%)', 600: 'hsl(220, 20%, 35%)', 700: 'hsl(220, 20%, 25%)',
  800: 'hsl(220, 30%, 6%)', 900: 'hsl(220, 35%, 3%)',
};

export const green: Scale = {
  50: 'hsl(120, 80%, 98%)', 100: 'hsl(120, 75%, 94%)', 200: 'hsl(120, 75%, 87%)', 300: 'hsl(120, 61%, 77%)',
  400: 'hsl(120, 44%, 53%)', 500: 'hsl(120, 59%, 30%)', 600: 'hsl(120, 70%, 25%)', 700: 'hsl(120, 75%, 16%)',
  800: 'hsl(120, 84%, 10%)', 900: 'hsl(120, 87%, 6%)',
};

export const orange: Scale = {
  50: 'hsl(45, 100%, 97%)', 100: 'hsl(45, 92%, 90%)', 200: 'hsl(45, 94%, 80%)', 300: 'hsl(45, 90%, 65%)',
  400: 'hsl(45, 90%, 40%)', 500: 'hsl(45, 90%, 35%)', 600: 'hsl(45, 91%, 25%)', 700: 'hsl(45, 94%, 20%)',
  800: 'hsl(45, 95%, 16%)', 900: 'hsl(45, 93%, 12%)',
};

export const red: Scale = {
  50: 'hsl(0, 100%, 97%)', 100: 'hsl(0, 92%, 90%)', 200: 'hsl(0, 94%, 80%)', 300: 'hsl(0, 82.50%, 62.00%)',
  400: 'hsl(0, 71.70%, 41.60%)', 500: 'hsl(0, 90%, 30%)', 600: 'hsl(0, 91%, 25%)', 700: 'hsl(0, 94%, 18%)',
  800: 'hsl(0, 95%, 12%)', 900: 'hsl(0, 93%, 6%)',
};

/** A colour of a scale at an opacity, as hsla/rgba text. */
export function alphaOf(color: string, opacity: number): string {
  if (color.startsWith('hsl(')) return color.replace('hsl(', 'hsla(').replace(')', `, ${opacity})`);
  const hex = color.replace('#', '');
  const [r, g, b] = [0, 2, 4].map((i) => parseInt(hex.slice(i, i + 2), 16));
  return `rgba(${r}, ${g}, ${b}, ${opacity})`;
}
