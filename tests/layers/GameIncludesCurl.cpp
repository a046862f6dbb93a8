// Game code talks to platform interfaces only.
#include <curl/curl.h>
