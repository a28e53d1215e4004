// ThreadSanitizer settings of this test program (used only in the ThreadSanitizer build).
//
// The standard library is not built with the sanitizer, so it cannot see the atomic
// reference counts with which libstdc++ shares an exception object (and the text inside a
// std::runtime_error or std::logic_error) between the thread that throws it into a future
// and the thread that catches it. Freeing such an exception on the last owner's thread is
// then reported as a race with the other thread's earlier use of the exception.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:std::__exception_ptr::exception_ptr::_M_release\n"
           "race:std::runtime_error::~runtime_error\n"
           "race:std::logic_error::~logic_error\n";
}
