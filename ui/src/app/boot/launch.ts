import { invoke } from '../../utils';

/** Whether this start is the shell's relaunch after a crash. */
export const launchIsRecovery = (): Promise<boolean> => invoke<boolean>('launch_is_recovery').then((answer) => answer === true);
