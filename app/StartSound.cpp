// The start sound in a module of its own, loaded when the sound is played, so the sound
// library costs nothing at the start of the program. It plays through the desktop's event
// sound library, which also keeps to the desktop's switch for event sounds.
#include <canberra.h>

extern "C" __attribute__((visibility("default"))) void kiv_play_sound(const char* utf8Path) {
    ca_context* context = nullptr;
    if (ca_context_create(&context) != CA_SUCCESS) return;
    ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Lumora Portal Generator", CA_PROP_APPLICATION_ID,
                            "lumora-portal", nullptr);
    // Asynchronous; a missing or broken file, or no sound device, is silent.
    if (ca_context_play(context, 0, CA_PROP_MEDIA_FILENAME, utf8Path, CA_PROP_EVENT_DESCRIPTION, "Program started",
                        nullptr) != CA_SUCCESS) {
        ca_context_destroy(context);
        return;
    }
    // The context stays for the rest of the run: destroying it would cut the sound off.
}
