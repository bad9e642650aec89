// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Ends this process's playback streams on the PulseAudio server through a short connection of its own.
#include "sound/ServerStreams.h"

#include <pulse/pulseaudio.h>

#include <cstdint>
#include <string>
#include <vector>

#include <unistd.h>

namespace vorlund {

namespace {

using TClock = std::chrono::steady_clock;

// One connection's state, shared with libpulse's callbacks.
struct TEnding {
    std::string ownPid = std::to_string(getpid());
    std::vector<uint32_t> streams; // this process's sink inputs, once listed
    bool listed = false;
    int ended = 0;
    int pending = 0; // kill requests not yet answered
};

// libpulse calls this once for each sink input on the server, whichever program owns it, and a
// last time with a non-zero `last` and no entry to read. A negative `last` reports a failed
// listing; it ends the stage as well, with whatever was gathered until then.
void OnSinkInput(pa_context*, const pa_sink_input_info* info, int last, void* data)
{
    auto& ending = *static_cast<TEnding*>(data);
    if (last != 0) {
        ending.listed = true;
        return;
    }
    // The property is optional, so a stream that doesn't name its process is left alone.
    const char* pid = info != nullptr ? pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID) : nullptr;
    if (pid != nullptr && ending.ownPid == pid)
        ending.streams.push_back(info->index);
}

void OnKilled(pa_context*, int success, void* data)
{
    auto& ending = *static_cast<TEnding*>(data);
    // A refused kill is an answer too: it lowers `pending`, so that the wait can end, but is not
    // counted in `ended`.
    --ending.pending;
    if (success != 0)
        ++ending.ended;
}

} // namespace

int EndOwnPlaybackStreams(std::chrono::milliseconds limit)
{
    // One deadline covers connecting, listing and killing together, not each of them.
    const TClock::time_point deadline = TClock::now() + limit;
    pa_mainloop* loop = pa_mainloop_new();
    if (loop == nullptr)
        return 0;
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Vorlund");
    TEnding ending;
    if (context != nullptr && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) == 0) {
        enum class TStage { Connecting, Listing, Ending, Done } stage = TStage::Connecting;
        while (stage != TStage::Done) {
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - TClock::now());
            // This must come before the prepare call, which takes a negative timeout as waiting
            // without end.
            if (left.count() <= 0)
                break;
            // One turn of the loop, waiting at most until the deadline.
            if (pa_mainloop_prepare(loop, static_cast<int>(left.count())) < 0 || pa_mainloop_poll(loop) < 0
                || pa_mainloop_dispatch(loop) < 0)
                break;
            const pa_context_state_t state = pa_context_get_state(context);
            if (!PA_CONTEXT_IS_GOOD(state))
                break;
            if (stage == TStage::Connecting && state == PA_CONTEXT_READY) {
                // Dropping the reference does not cancel the request; OnSinkInput still gets its
                // answer.
                if (pa_operation* listing = pa_context_get_sink_input_info_list(context, OnSinkInput, &ending))
                    pa_operation_unref(listing);
                stage = TStage::Listing;
            } else if (stage == TStage::Listing && ending.listed) {
                for (const uint32_t stream : ending.streams) {
                    if (pa_operation* kill = pa_context_kill_sink_input(context, stream, OnKilled, &ending)) {
                        pa_operation_unref(kill);
                        // Counting after the request is sound because OnKilled runs only from a
                        // later dispatch on this same thread.
                        ++ending.pending;
                    }
                }
                stage = TStage::Ending;
            }
            // Tested apart from the chain above, so that with no stream to end the loop finishes
            // in the turn that found the list complete. With two streams `pending` goes from 2 to
            // 0 over the answers, and then the stage is Done.
            if (stage == TStage::Ending && ending.pending == 0)
                stage = TStage::Done;
        }
        pa_context_disconnect(context);
    }
    if (context != nullptr)
        pa_context_unref(context);
    // The context works through this loop's API, so it is released before the loop is freed.
    pa_mainloop_free(loop);
    return ending.ended;
}

} // namespace vorlund
