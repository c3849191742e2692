// A button's file chooser: a hidden file input that `open` shows. The input is
// emptied after each choice, so choosing the same file again is seen too.
import { useRef, type ReactElement } from 'react';

export function useFileChooser(accept: string, onFile: (file: File) => void, testId?: string): { open: () => void; input: ReactElement } {
  const chooser = useRef<HTMLInputElement>(null);
  const input = (
    <input
      ref={chooser}
      type="file"
      accept={accept}
      hidden
      data-testid={testId}
      onChange={(event) => {
        const file = event.target.files?.[0];
        event.target.value = '';
        if (file) onFile(file);
      }}
    />
  );
  return { open: () => chooser.current?.click(), input };
}
