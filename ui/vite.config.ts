/// <reference types="vitest/config" />
import { copyFileSync, mkdirSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { resolve } from 'node:path';
import react from '@vitejs/plugin-react';
import { defineConfig, type Plugin } from 'vite';

// The native side serves index.html for every unknown path; the static not-found
// page is the same single-page app, which draws its not-found view for "/404".
function notFoundPages(): Plugin {
  return {
    name: 'oak-not-found-pages',
    apply: 'build',
    closeBundle() {
      const dist = resolve(__dirname, 'dist');
      copyFileSync(resolve(dist, 'index.html'), resolve(dist, '404.html'));
      mkdirSync(resolve(dist, '404'), { recursive: true });
      copyFileSync(resolve(dist, 'index.html'), resolve(dist, '404', 'index.html'));
    },
  };
}

export default defineConfig({
  // Absolute asset paths work both under http://127.0.0.1:PORT/ and oak://app/,
  // and from nested routes such as /docs/users.
  base: '/',
  plugins: [react(), notFoundPages()],
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    chunkSizeWarningLimit: 2500,
  },
  test: {
    globals: true,
    // Only a guard against a hang: page tests that draw a table page take
    // seconds on a loaded machine, and no test judges how long anything takes.
    testTimeout: 30000,
    setupFiles: ['src/test/setup.ts'],
    // One worker per core: a test file spends most of its time in its own
    // worker (loading modules, drawing), so the runner's share is small.
    maxWorkers: availableParallelism(),
    projects: [
      // Tests that draw the pages run in a browser-like document, in
      // processes: in worker threads, one per core on a machine of many, the
      // largest page tests were seen to hang at the end of the run.
      { extends: true, test: { name: 'pages', environment: 'jsdom', include: ['src/**/*.test.tsx'], pool: 'forks' } },
      // Logic tests run in plain Node, which starts in a fraction of a
      // document's time; one that needs the browser's globals names its
      // environment on its first line: `// @vitest-environment jsdom`. They run
      // in processes: a test may set the time zone.
      { extends: true, test: { name: 'logic', environment: 'node', include: ['src/**/*.test.ts'] } },
    ],
  },
});
