#pragma once

#include "networking/operations/Operation.h"
#include "networking/request/KPNetworkRequest.h"

// The three steps that follow a transfer: transform, store, complete.
namespace vzt {

/// Runs a callback's transform block over an answer.
class KPHTTPTransformOperation : public Operation {
public:
    KPHTTPTransformOperation(std::shared_ptr<KPNetworkCallback> callback, std::shared_ptr<KPNetworkResponse> response);

    /// A response of its own with the block's result. Null until the operation has finished.
    std::shared_ptr<KPNetworkResponse> processedResponse() const { return isFinished() ? m_processed : nullptr; }

protected:
    void main() override;

private:
    const std::shared_ptr<KPNetworkCallback> m_callback;
    const std::shared_ptr<KPNetworkResponse> m_response;
    std::shared_ptr<KPNetworkResponse> m_processed;
};

/// Stores the untransformed answer, once every transform has accepted it.
class KPHTTPCachingOperation : public Operation {
public:
    using Transforms = std::vector<std::shared_ptr<KPHTTPTransformOperation>>;

    KPHTTPCachingOperation(
        std::shared_ptr<KPNetworkRequest> request, std::shared_ptr<KPNetworkResponse> response, Transforms transforms);

protected:
    void setUp() override;
    void main() override;

private:
    bool areTransformsSuccessful() const;

    const std::shared_ptr<KPNetworkRequest> m_request;
    const std::shared_ptr<KPNetworkResponse> m_response;
    const Transforms m_transforms;
};

/// Hands a transform's result to a callback's completion block, and releases the block.
class KPHTTPCompletionOperation : public Operation {
public:
    KPHTTPCompletionOperation(
        std::shared_ptr<KPNetworkCallback> callback, std::shared_ptr<KPHTTPTransformOperation> transformOperation);

protected:
    void setUp() override;
    void main() override;

private:
    const std::shared_ptr<KPNetworkCallback> m_callback;
    const std::shared_ptr<KPHTTPTransformOperation> m_transformOperation;
};

} // namespace vzt
