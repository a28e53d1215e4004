// engine_demo DRIVER PATH: runs one of the container engine's demonstration drivers.
#include <cstdio>
#include <cstring>

#include "engine/demo/offline_demo.h"

int main(int argc, char** argv)
{
    struct Driver {
        const char* name;
        void (*run)(const char*);
    };
    static const Driver drivers[] = {
        {"pic_type_test_demo", pic_type_test_demo},
        {"pic_decompose_demo", pic_decompose_demo},
        {"pic_generate_demo", pic_generate_demo},
        {"pic_write_demo", pic_write_demo},
        {"pic_generate_online_demo", pic_generate_online_demo},
        {"aic_pic_decompose_demo", aic_pic_decompose_demo},
        {"aic_pic_generate_demo", aic_pic_generate_demo},
        {"video_decompose_demo", video_decompose_demo},
        {"video_generate_demo", video_generate_demo},
    };
    if (argc == 3) {
        for (const Driver& d : drivers) {
            if (std::strcmp(argv[1], d.name) == 0) {
                d.run(argv[2]);
                return 0;
            }
        }
    }
    std::fprintf(stderr, "usage: engine_demo DRIVER PATH\ndrivers:");
    for (const Driver& d : drivers)
        std::fprintf(stderr, " %s", d.name);
    std::fprintf(stderr, "\n");
    return 2;
}
