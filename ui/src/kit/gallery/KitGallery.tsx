import type { CSSProperties } from 'react';
import { Button, type ButtonTone } from '../Button';
import { CheckboxRow } from '../CheckboxRow';
import { Chip, PnlChip } from '../Chip';
import { CopyChip } from '../CopyChip';
import { CountryFlag } from '../CountryFlag';
import { LabelledInput } from '../LabelledInput';
import { ModalSheet } from '../ModalSheet';

const TONES: ButtonTone[] = ['default', 'on', 'warn', 'info', 'arm', 'solid', 'ghost', 'danger'];

// A light surface for the same kit, to check it reads on both.
const LIGHT: CSSProperties = {
  ['--qx-s0' as string]: '#ffffff', ['--qx-s1' as string]: '#f5f5f4', ['--qx-s2' as string]: '#e7e5e4',
  ['--qx-s3' as string]: '#d6d3d1', ['--qx-s4' as string]: '#a8a29e', ['--qx-t1' as string]: '#1c1917',
  ['--qx-t2' as string]: '#44403c', ['--qx-t3' as string]: '#57534e',
  ['--qx-line' as string]: 'rgba(0, 0, 0, .08)', ['--qx-line-strong' as string]: 'rgba(0, 0, 0, .16)',
  ['--qx-line-ctl' as string]: 'rgba(0, 0, 0, .16)', ['--qx-line-ctl-hover' as string]: 'rgba(0, 0, 0, .28)',
};

function Section({ title, className, style }: { title: string; className?: string; style?: CSSProperties }) {
  return (
    <section className={`qx-panel flex flex-col gap-3 p-3 text-[var(--qx-t1)] ${className ?? ''}`} style={style}>
      <h2 className="qx-lbl">{title}</h2>
      {(['xs', 'sm', 'md', 'lg'] as const).map((size) => (
        <div key={size} className="qx-grp flex-wrap">
          {TONES.map((tone) => (
            <Button key={tone} size={size} tone={tone}>
              {tone}
            </Button>
          ))}
          <Button size={size} disabled>
            disabled
          </Button>
        </div>
      ))}
      <div className="qx-seg w-64">
        <Button tone="on">Stake</Button>
        <Button>Profit</Button>
        <Button>Liability</Button>
      </div>
      <div className="qx-grp">
        <Chip>chip</Chip>
        <Chip size="sm">small</Chip>
        <Chip quiet>quiet</Chip>
        <PnlChip value={12.5} />
        <PnlChip value={-3.2} size="sm" />
        <PnlChip value={0} />
      </div>
      <div className="qx-grp">
        <button type="button" role="switch" aria-checked="true" className="qx-sw" aria-label="on" />
        <button type="button" role="switch" aria-checked="false" className="qx-sw" aria-label="off" />
        <input className="qx-inp" defaultValue="2.50" aria-label="small input" />
        <input className="qx-inp qx-inp--md" defaultValue="10.00" aria-label="input" />
      </div>
      <div className="flex gap-2">
        <div className="qx-card p-2">card</div>
        <div className="qx-card qx-card--on p-2">card on</div>
        <div className="qx-sheet p-2">sheet</div>
      </div>
      <div className="flex items-center gap-3">
        <CheckboxRow label="settings.soundActive" name={`${title}-sound`} value dark />
        <CheckboxRow label="settings.showPing" name={`${title}-ping`} dark />
        <CountryFlag countryCode="GB" rounded size="16px" />
        <CountryFlag countryCode="PT" squared size="16px" />
        <CopyChip thing="1.234567" />
      </div>
      <div className="w-64">
        <LabelledInput label="Username" name={`${title}-username`} />
      </div>
      <ModalSheet title="Sheet" onClose={() => undefined} closeLabel="Close" footer={<Button tone="solid">Confirm</Button>}>
        A sheet with a header, a body and a footer.
      </ModalSheet>
    </section>
  );
}

export default function KitGallery() {
  return (
    <main data-testid="kit-gallery" className="grid h-full grid-cols-2 gap-3 overflow-auto bg-[var(--qx-s0)] p-3">
      <Section title="Dark" className="dark" />
      <Section title="Light" style={LIGHT} />
    </main>
  );
}
