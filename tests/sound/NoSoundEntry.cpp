// A loadable library that lacks the sound module's entry point.
extern "C" int vorlund_something_else()
{
    return 0;
}
