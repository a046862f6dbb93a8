// Stands in for a third-party header in code that must not use it.
#error "only src/platform/sdl and src/platform/net may include curl/curl.h"
