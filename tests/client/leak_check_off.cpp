// The GL driver's worker threads are still running when the process ends, and they can
// crash LeakSanitizer's exit-time scan (seen as "Tracer caught signal 11"). The client's
// tests keep AddressSanitizer's other checks; every other suite keeps the leak check.
extern "C" int __lsan_is_turned_off() { return 1; }
