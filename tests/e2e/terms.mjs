// A fresh profile opens on the conditions of use, which cover the main window until accepted.
// Suites about other views accept them first, as a user would.
export async function acceptTerms(session) {
  await session.waitFor(`return !!document.querySelector('[data-testid="tic-check-body"]');`);
  await session.execute(
    `const body = document.querySelector('[data-testid="tic-check-body"]');
     body.scrollTop = body.scrollHeight;
     body.dispatchEvent(new Event('scroll'));`,
  );
  await session.waitFor(`return document.querySelector('[data-testid="tic-check-accept"]').disabled === false;`);
  await session.execute(`document.querySelector('[data-testid="tic-check-accept"]').click();`);
  await session.waitFor(`return !document.querySelector('[data-testid="tic-check"]');`);
}
