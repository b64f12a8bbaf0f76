import 'flag-icons/css/flag-icons.min.css';

export interface CountryFlagProps {
  countryCode: string;
  squared?: boolean;
  rounded?: boolean;
  size?: string | number;
}

export function CountryFlag({ countryCode, squared = false, rounded = false, size }: CountryFlagProps) {
  const classes = ['fi', `fi-${countryCode.toLowerCase()}`, squared ? 'fis' : ''].filter(Boolean).join(' ');
  return <span className={classes} style={{ fontSize: size, ...(rounded ? { borderRadius: '15%' } : {}) }} />;
}
