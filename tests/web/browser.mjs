// Debian's Chromium, headless, as every script of the page's tests starts it
// (TANVORELL_CHROMIUM names another binary).
import puppeteer from 'puppeteer-core';

export function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.TANVORELL_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--mute-audio', '--no-first-run'],
  });
}
