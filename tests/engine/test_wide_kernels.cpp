// Every kernel this build has and this processor runs (the ones chosen at run time too, not only the widest)
// against the portable one, loop by loop (the cases are in WideKernelCases.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/render/cairo/WideKernels.h"
#include "tests/engine/WideKernelCases.h"

namespace engine {
void PrintTo(Kernel kernel, std::ostream* os) {
    *os << kernelName(kernel);
}
}  // namespace engine

namespace {

using engine::Kernel;

class WideKernel : public testing::TestWithParam<Kernel> {};

TEST_P(WideKernel, GivesThePortableKernelsBitsInEveryLoop) {
    for (const kernelcases::Case& c : kernelcases::kCases)
        EXPECT_EQ(c.run(engine::kernelSet(GetParam())), "") << c.name << " differs first at";
}

// The kernels this build has, for the cross builds' checks, which read the names from the test's output.
TEST(WideKernels, TheWidestIsLastAndEveryKernelIsNamed) {
    std::string names;
    for (const Kernel k : engine::runnableKernels())
        names += std::string(names.empty() ? "" : " ") + engine::kernelName(k);
    RecordProperty("kernels", names);
    ASSERT_FALSE(engine::runnableKernels().empty());
    EXPECT_EQ(engine::runnableKernels().front(), Kernel::Portable);
    EXPECT_EQ(engine::runnableKernels().back(), engine::widestKernel());
    // ZB_KERNELS may cap the kernels on purpose.
    if (std::getenv("ZB_KERNELS")) return;
#if defined(__aarch64__)
    EXPECT_EQ(engine::widestKernel(), Kernel::Neon);
#elif defined(__wasm_simd128__)
    EXPECT_EQ(engine::widestKernel(), Kernel::Simd128);
#elif defined(__x86_64__)
    EXPECT_NE(engine::widestKernel(), Kernel::Portable);
#endif
}

INSTANTIATE_TEST_SUITE_P(EveryKernel, WideKernel,
                         testing::ValuesIn(engine::runnableKernels().begin(),
                                           engine::runnableKernels().end()),
                         [](const testing::TestParamInfo<Kernel>& info) {
                             return std::string(engine::kernelName(info.param));
                         });

}  // namespace
