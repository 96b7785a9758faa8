// The floor of a cold start: the least an SDL2 program does to show its first frame (video and
// audio up, a window with a renderer, one cleared frame presented), then it quits. Given a file
// descriptor as its argument, it writes one byte there right after the frame is presented, as the
// game does with --ready-fd, so a benchmark times both to their first frame.
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280,
                                          720, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (renderer) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (argc > 1) {
            int fd = std::atoi(argv[1]);
            if (write(fd, "1", 1) != 1) return 1;
            close(fd);
        }
        SDL_DestroyRenderer(renderer);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
