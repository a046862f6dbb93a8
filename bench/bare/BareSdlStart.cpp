// The start-up baseline: a bare SDL2 program that opens a window the size the
// game opens, with SDL's software renderer on the window surface, opens the
// game's font and one of its pictures, draws both, presents once, says
// "ready" and exits.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bare-sdl-start FONT PICTURE\n");
    return 2;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Rect usable{0, 0, 1280, 1000};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int h = static_cast<int>(usable.h * 0.92), w = h * 640 / 960;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                        h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer || TTF_Init() != 0 || IMG_Init(IMG_INIT_PNG) == 0) return 1;
  TTF_Font* font = TTF_OpenFont(argv[1], 24);
  SDL_Surface* picture = IMG_Load(argv[2]);
  if (!font || !picture) return 1;
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "ready", SDL_Color{255, 255, 255, 255});
  SDL_Texture* textTexture = SDL_CreateTextureFromSurface(renderer, text);
  SDL_Texture* pictureTexture = SDL_CreateTextureFromSurface(renderer, picture);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect at{10, 10, picture->w, picture->h}, textAt{10, 20 + picture->h, text->w, text->h};
  SDL_RenderCopy(renderer, pictureTexture, nullptr, &at);
  SDL_RenderCopy(renderer, textTexture, nullptr, &textAt);
  SDL_RenderPresent(renderer);
  std::printf("ready\n");
  std::fflush(stdout);
  _exit(0);
}
