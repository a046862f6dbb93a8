// The promotion folder knows no app: Main hands the advert slots what they use.
#include "app/Main.h"
