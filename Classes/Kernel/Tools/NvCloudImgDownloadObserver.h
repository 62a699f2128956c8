#pragma once
// Told when the download of a category picture of the SMS template cloud ended, well or not.
class NvCloudImgDownloadObserver {
public:
    virtual ~NvCloudImgDownloadObserver() = default;
    virtual void didImgDownload(int classId) = 0;
};
