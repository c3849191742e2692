// Whether a box's content is wider than the box, so that it scrolls sideways:
// such a box must be reachable from the keyboard to be scrolled without a
// pointer. Measured again whenever the box or its content changes size.
import { useLayoutEffect, useRef, useState } from 'react';

export function useScrollsSideways<E extends HTMLElement>() {
  const ref = useRef<E>(null);
  const [scrolls, setScrolls] = useState(false);
  useLayoutEffect(() => {
    const box = ref.current;
    if (!box || typeof ResizeObserver === 'undefined') return;
    const measure = () => setScrolls(box.scrollWidth > box.clientWidth);
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(box);
    if (box.firstElementChild) observer.observe(box.firstElementChild);
    return () => observer.disconnect();
  }, []);
  return { ref, scrolls };
}
