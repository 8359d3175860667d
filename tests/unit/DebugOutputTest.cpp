/*
 * Checks the OpenGL debug-output formatter and the two callbacks that print through it.
 * formatDebugOutput turns raw source, type and severity codes into one readable line.
 * debugMessageCallback prints that line to stdout unless the message ID is one it drops, and
 * glfwErrorCallback prints GLFW errors in a shorter format of its own.
 */
#include "framework/DebugOutput.h"

#include <gtest/gtest.h>

TEST(DebugOutput, FormatsEveryKnownEnumerant) {
    struct Case {
        GLenum source, type, severity;
        const char* words;
    };
    // More than one code maps to the same word, so each word appears under several codes; 0x1234
    // and zero, outside the known set, fall back to Unknown.
    const Case cases[] = {
        {0x8246, 0x824C, 0x9146, "Source = API, Type = Error, Severity = High"},
        {0x9149, 0x824D, 0x9147, "Source = API, Type = Deprecated Behavior, Severity = Medium"},
        {0x8247, 0x914B, 0x9148, "Source = Window System, Type = Deprecated Behavior, Severity = Low"},
        {0x914A, 0x824E, 0x826B, "Source = Window System, Type = Undefined Behavior, Severity = Unknown"},
        {0x8248, 0x914C, 0x9146, "Source = Shader Compiler, Type = Undefined Behavior, Severity = High"},
        {0x914E, 0x824F, 0x9146, "Source = Shader Compiler, Type = Portability, Severity = High"},
        {0x8249, 0x8250, 0x9146, "Source = Third Party, Type = Performance, Severity = High"},
        {0x824A, 0x914D, 0x9146, "Source = Application, Type = Performance, Severity = High"},
        {0x914F, 0x8251, 0x9146, "Source = Application, Type = Other, Severity = High"},
        {0x824B, 0x9150, 0x9146, "Source = Other, Type = Other, Severity = High"},
        {0x9150, 0x1234, 0x9146, "Source = Other, Type = Unknown, Severity = High"},
        {0x1234, 0x824C, 0x0, "Source = Unknown, Type = Error, Severity = Unknown"},
    };
    // The ID 7 and message "m" stay fixed so only the three words vary; the expected line wraps
    // them as "OpenGL Error: <message> [..., ID = <id>]".
    for (const Case& c : cases)
        EXPECT_EQ(formatDebugOutput(c.source, c.type, 7, c.severity, "m"),
                  std::string("OpenGL Error: m [") + c.words + ", ID = 7]");
}

TEST(DebugOutput, ShaderCompilerErrorLine) {
    EXPECT_EQ(formatDebugOutput(0x8248, 0x824C, 5, 0x9146, "x"),
              "OpenGL Error: x [Source = Shader Compiler, Type = Error, Severity = High, ID = 5]");
}

TEST(DebugOutput, CallbackDropsTwoDriverIdsAndPrintsTheRest) {
    testing::internal::CaptureStdout();
    // Only the third call reaches stdout: IDs 131185 and 131218 print nothing whatever their type
    // and severity, while 1282 prints with a trailing newline.
    debugMessageCallback(0x8246, 0x8251, 131185, 0x826B, -1, "buffer detailed info", nullptr);
    debugMessageCallback(0x8246, 0x8250, 131218, 0x9147, -1, "recompiled", nullptr);
    debugMessageCallback(0x8246, 0x824C, 1282, 0x9146, -1, "bad enum", nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "OpenGL Error: bad enum [Source = API, Type = Error, Severity = High, ID = 1282]\n");
}

TEST(DebugOutput, GlfwErrorLine) {
    testing::internal::CaptureStdout();
    // The code and description are printed as given after "GLFW error", with no bracketed fields.
    glfwErrorCallback(65544, "X11: Failed to open display");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "GLFW error 65544: X11: Failed to open display\n");
}
