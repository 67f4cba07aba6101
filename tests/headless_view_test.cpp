/*
 * Runs the shared ViewContract typed test suite against HeadlessView, which HeadlessFactory::Make
 * builds fresh each time it is called.
 */
#include "core/headless_view.h"
#include "view_contract.h"

namespace pelko::testing {
namespace {

struct HeadlessFactory {
    static std::unique_ptr<EditorView> Make() { return std::make_unique<HeadlessView>(); }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Headless, ViewContract, HeadlessFactory);

}  // namespace pelko::testing
