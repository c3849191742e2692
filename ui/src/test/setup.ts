// Runs before every test file, in a document (jsdom) or in plain Node; the
// drawing library is loaded only where there is a document to draw in.
export {};

if (typeof window !== 'undefined') {
  // A page waits for its fake answers through promise turns; on a loaded two-core
  // machine those can take longer than the library's one second, so waits get five.
  const { configure } = await import('@testing-library/react');
  configure({ asyncUtilTimeout: 5000 });

  // Each test starts with empty storage and no cookies.
  afterEach(() => {
    window.localStorage.clear();
    window.sessionStorage.clear();
    for (const cookie of document.cookie.split(';')) {
      const name = cookie.split('=')[0].trim();
      if (name) document.cookie = `${name}=; path=/; max-age=0`;
    }
  });
}
