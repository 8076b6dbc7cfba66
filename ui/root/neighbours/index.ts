// The functions of neighbouring subsystems that the root view and the
// settings window call, in one place, so that each stand-in is replaced by
// the subsystem's own function in one line when that subsystem arrives.
export * from "./notebook";
export * from "./sources";
export * from "./sync";
export * from "./voice";
