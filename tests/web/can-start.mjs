// Whether headless Chromium can start here; exits 77 (skip) with the reason when it cannot.
import { launch } from './browser.mjs';

try {
  const browser = await launch();
  await browser.close();
} catch (error) {
  console.log(`SKIPPED: browser tests: Chromium cannot start here: ${error.message.split('\n')[0]}`);
  process.exit(77);
}
