import { placeWithinMargins } from './exportPdf';

describe('placeWithinMargins on an A4 page (210 x 297 mm, 15 mm margins)', () => {
  it.each([
    ['a wide picture fills the width between the margins', 2000, 800, { x: 15, y: 15, width: 180, height: 72 }],
    ['a tall picture is shrunk to the height between the margins', 1000, 3000, { x: 15, y: 15, width: 89, height: 267 }],
    ['a picture of the space\'s own shape fills it', 180, 267, { x: 15, y: 15, width: 180, height: 267 }],
    ['an empty picture takes no room', 0, 0, { x: 15, y: 15, width: 0, height: 0 }],
  ])('%s', (_, width, height, expected) => {
    const place = placeWithinMargins(width, height, 210, 297);
    for (const key of ['x', 'y', 'width', 'height'] as const) expect(place[key]).toBeCloseTo(expected[key], 6);
    expect(place.x + place.width).toBeLessThanOrEqual(210 - 15 + 1e-9);
    expect(place.y + place.height).toBeLessThanOrEqual(297 - 15 + 1e-9);
  });
});
