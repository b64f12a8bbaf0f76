import type { AgreementSection } from './agreementText';

/** The agreement section by section: headings, clause headings, paragraphs and bullet lists. */
export function AgreementBody({ sections }: { sections: readonly AgreementSection[] }) {
  return (
    <>
      {sections.map((section, index) => (
        <section key={index} className="mb-4">
          {section.heading ? <h3 className="mb-2 text-sm font-semibold text-[var(--qx-t1)]">{section.heading}</h3> : null}
          {section.blocks.map((block, at) => {
            if ('clause' in block) {
              return (
                <h4 key={at} className="mt-2 text-xs font-semibold text-[var(--qx-t1)]">
                  {block.clause}
                  {block.title ? ` ${block.title}` : ''}
                </h4>
              );
            }
            if ('list' in block) {
              return (
                <ul key={at} className="mb-2 list-disc pl-5">
                  {block.list.map((item) => <li key={item}>{item}</li>)}
                </ul>
              );
            }
            return <p key={at} className="mb-2">{block.p}</p>;
          })}
        </section>
      ))}
    </>
  );
}
