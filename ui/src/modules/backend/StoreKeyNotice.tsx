// Says on every screen when the native side refuses to answer: under a key
// that does not open the data folder it refuses every command with one text,
// the health check included, which is asked once when the pages load.
import { useEffect, useState } from 'react';
import { errorText } from '../../api/invokeCommand';
import { FormFailure } from '../../ui/feedback/FormFailure';
import { healthCheck } from './api';

export function StoreKeyNotice() {
  const [refusal, setRefusal] = useState<string | null>(null);
  useEffect(() => {
    let mounted = true;
    healthCheck().then(
      () => undefined,
      (reason: unknown) => {
        if (mounted) setRefusal(errorText(reason));
      },
    );
    return () => {
      mounted = false;
    };
  }, []);
  return <FormFailure text={refusal} sx={{ m: 2 }} />;
}
