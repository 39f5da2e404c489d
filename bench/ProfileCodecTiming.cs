// Times the .NET runtime's own BinaryFormatter on a profile file: serialize to memory and
// deserialize back, the round trip our codec is measured against. Built together with
// tests/profile/ProfileChecker.cs (which declares the record's classes) as
// Assembly-CSharp.exe, so the file's library name matches. Prints one line:
//   serialize_us=<mean> deserialize_us=<mean> round_trip_us=<mean> rounds=<n>
using System;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

public static class ProfileCodecTiming {
    public static int Main(string[] args) {
        var formatter = new BinaryFormatter();
        UserData u;
        using (var s = File.OpenRead(args[0])) u = (UserData)formatter.Deserialize(s);
        double seconds = args.Length > 1 ? double.Parse(args[1]) : 1.0;
        var buffer = new MemoryStream();
        // Warm up the JIT and the serializer's type caches before timing.
        for (int i = 0; i < 200; ++i) {
            buffer.SetLength(0);
            formatter.Serialize(buffer, u);
            buffer.Position = 0;
            formatter.Deserialize(buffer);
        }
        var write = new Stopwatch();
        var read = new Stopwatch();
        var total = Stopwatch.StartNew();
        long rounds = 0;
        while (total.Elapsed.TotalSeconds < seconds) {
            write.Start();
            buffer.SetLength(0);
            formatter.Serialize(buffer, u);
            write.Stop();
            read.Start();
            buffer.Position = 0;
            var back = (UserData)formatter.Deserialize(buffer);
            read.Stop();
            if (back.items.Count != u.items.Count) return 1;
            ++rounds;
        }
        double w = write.Elapsed.TotalMilliseconds * 1000.0 / rounds;
        double r = read.Elapsed.TotalMilliseconds * 1000.0 / rounds;
        Console.WriteLine(string.Format(System.Globalization.CultureInfo.InvariantCulture,
            "serialize_us={0:F2} deserialize_us={1:F2} round_trip_us={2:F2} rounds={3}",
            w, r, w + r, rounds));
        return 0;
    }
}
