// The library exists to carry the compiled DTDs as resources; this unit gives it a body.
namespace quillon {
const char *compiledDtdResourcePrefix() { return ":/dtd/"; }
}
