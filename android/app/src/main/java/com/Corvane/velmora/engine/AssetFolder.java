package com.Corvane.velmora.engine;

import android.content.Context;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.util.Log;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;

/**
 * The game reads its assets as files: they are copied out of the APK into the files folder on the
 * first run and after every update of the app (the stamp file holds the install time copied from).
 */
public final class AssetFolder {
    private static final String TAG = "velmora";
    private static final String STAMP = ".copied-from";

    private AssetFolder() {}

    /** The folder, filled; copies first when the APK is newer than the copy. Runs on a worker thread. */
    public static File prepare(Context context) {
        File folder = new File(context.getFilesDir(), "assets");
        String installed = installTime(context);
        File stamp = new File(folder, STAMP);
        try {
            if (stamp.isFile() && new String(Files.readAllBytes(stamp.toPath()), StandardCharsets.UTF_8).equals(installed))
                return folder;
            deleteTree(folder);
            copyTree(context.getAssets(), "", folder);
            Files.write(stamp.toPath(), installed.getBytes(StandardCharsets.UTF_8));
        } catch (IOException e) {
            // The game still starts; what is missing shows as empty sprites and silence.
            Log.e(TAG, "cannot copy the assets to " + folder, e);
        }
        return folder;
    }

    private static String installTime(Context context) {
        try {
            return Long.toString(context.getPackageManager().getPackageInfo(context.getPackageName(), 0).lastUpdateTime);
        } catch (PackageManager.NameNotFoundException e) {
            return "unknown";
        }
    }

    private static void copyTree(AssetManager assets, String path, File to) throws IOException {
        String[] children = assets.list(path);
        if (children == null || children.length == 0) { // a file (an empty folder copies as nothing)
            if (path.isEmpty()) return;
            to.getParentFile().mkdirs();
            try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(to)) {
                byte[] buffer = new byte[64 * 1024];
                for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
            }
            return;
        }
        to.mkdirs();
        for (String child : children)
            copyTree(assets, path.isEmpty() ? child : path + "/" + child, new File(to, child));
    }

    private static void deleteTree(File file) {
        File[] children = file.listFiles();
        if (children != null)
            for (File child : children) deleteTree(child);
        file.delete();
    }
}
